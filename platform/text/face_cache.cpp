// SPDX-License-Identifier: MIT
#include "text/face_cache.h"

#include "text/fontconfig_lookup.h"
#include "text/freetype_library.h"
#include "text/mono_font_face.h"

#include <compare>
#include <map>

namespace {

struct TFaceKey {
    std::string Name; // ASCII-lowercased: font names are matched ignoring case
    int Height;
    bool Bold;
    bool Italic;
    auto operator<=>(const TFaceKey&) const = default;
};

TFaceKey KeyOf(const TFont& Font)
{
    TFaceKey Key{Font.Name, Font.Height == 0 ? DefaultFontHeight : Font.Height, Font.Style.Bold, Font.Style.Italic};
    for (char& C : Key.Name)
        if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
    return Key;
}

// Every face prepared so far. Faces are never dropped, so the references handed out stay valid
// until the process ends. Not synchronised: the program draws from its one UI thread.
class TFaceCache {
public:
    const TFontFace& Resolve(const TFont& Font)
    {
        // A canvas asks for the same font text after text: that one is found without a key.
        if (FLast && Font.Name == FLastFont.Name && Font.Height == FLastFont.Height &&
            Font.Style.Bold == FLastFont.Style.Bold && Font.Style.Italic == FLastFont.Style.Italic)
            return *FLast;
        const TFontFace& Face = Find(Font);
        FLastFont = Font;
        FLast = &Face;
        return Face;
    }

private:
    const TFontFace& Find(const TFont& Font)
    {
        TFaceKey Key = KeyOf(Font);
        auto Found = FFaces.find(Key);
        if (Found == FFaces.end()) {
            auto Face = std::make_unique<const TMonoFontFace>(
                FLibrary.get(), FCatalog.Find(Font.Name, Font.Style.Bold, Font.Style.Italic), Key.Height);
            Found = FFaces.emplace(std::move(Key), std::move(Face)).first;
        }
        return *Found->second;
    }

    TFtLibraryHandle FLibrary = OpenFreeType();
    TFontCatalog FCatalog;
    // Declared after the library so that the faces are released before it.
    std::map<TFaceKey, std::unique_ptr<const TMonoFontFace>> FFaces;
    // The font of the last request and its face.
    TFont FLastFont;
    const TFontFace* FLast = nullptr;
};

} // namespace

const TFontFace& ResolveFontFace(const TFont& Font)
{
    static TFaceCache Cache;
    return Cache.Resolve(Font);
}
