// SPDX-License-Identifier: MIT
#pragma once
// Choosing the font file for a font name and style with fontconfig.

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

struct TFcConfigDeleter {
    void operator()(FcConfig* Config) const { FcConfigDestroy(Config); }
};
struct TFcPatternDeleter {
    void operator()(FcPattern* Pattern) const { FcPatternDestroy(Pattern); }
};
struct TFcFontSetDeleter {
    void operator()(FcFontSet* Set) const { FcFontSetDestroy(Set); }
};

using TFcConfigHandle = std::unique_ptr<FcConfig, TFcConfigDeleter>;
using TFcPatternHandle = std::unique_ptr<FcPattern, TFcPatternDeleter>;
using TFcFontSetHandle = std::unique_ptr<FcFontSet, TFcFontSetDeleter>;

// A face inside a font file, as fontconfig names it.
struct TFontFile {
    std::string Family;
    std::string FileName;
    int Index = 0;
};

// The installed fonts, as one fontconfig configuration sees them.
class TFontCatalog {
public:
    // Loads the configuration and the font list; EFontError when fontconfig cannot.
    TFontCatalog();

    // The scalable face for a font name: a family of exactly that name (ignoring case), else
    // Liberation Sans (metric-compatible with Arial), else the best
    // sans-serif match. Within the family the weight and slant come closest to Bold/Italic.
    // EFontError when no scalable face is installed at all.
    TFontFile Find(const std::string& Name, bool Bold, bool Italic) const;

private:
    TFcConfigHandle FConfig;
};
