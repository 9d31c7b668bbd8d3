// SPDX-License-Identifier: MIT
#include "text/fontconfig_lookup.h"

#include "system/exceptions.h"

#include <optional>

namespace {

// Chooses the font file for a family name and style by trying the name itself, then a fixed
// substitute family, then whatever ranks best for a generic one. Each try builds a new pattern,
// lets fontconfig sort the fonts against it and takes the first scalable outline face that
// qualifies. Weight and slant only steer that ranking, so a bold request can end in a regular
// face. A try without a result passes on to the next, while a pattern that cannot be built throws
// at once.
constexpr const char* MetricCompatibleFamily = "Liberation Sans";
constexpr const char* GenericFamily = "sans-serif";

// The pointer is borrowed from Text and holds only while that string lives unchanged.
const FcChar8* FcText(const std::string& Text)
{
    return reinterpret_cast<const FcChar8*>(Text.c_str());
}

// Copies the text, since the strings fontconfig hands out belong to the pattern and go with it.
std::string StdText(const FcChar8* Text)
{
    return reinterpret_cast<const char*>(Text);
}

void Require(FcBool Done)
{
    if (!Done) throw EFontError("fontconfig could not build a font pattern");
}

// The request for a family and style, completed with the configuration's substitutions so
// that fontconfig can rank every installed face against it.
TFcPatternHandle Request(FcConfig* Config, const std::string& Family, bool Bold, bool Italic)
{
    TFcPatternHandle Pattern(FcPatternCreate());
    if (!Pattern) throw EFontError("fontconfig could not build a font pattern");
    Require(FcPatternAddString(Pattern.get(), FC_FAMILY, FcText(Family)));
    Require(FcPatternAddInteger(Pattern.get(), FC_WEIGHT, Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR));
    Require(FcPatternAddInteger(Pattern.get(), FC_SLANT, Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN));
    Require(FcPatternAddBool(Pattern.get(), FC_OUTLINE, FcTrue));
    Require(FcPatternAddBool(Pattern.get(), FC_SCALABLE, FcTrue));
    // The configuration's rules run before the defaults, which fill in only what is still unset;
    // fontconfig expects both steps before a sort.
    Require(FcConfigSubstitute(Config, Pattern.get(), FcMatchPattern));
    FcDefaultSubstitute(Pattern.get());
    return Pattern;
}

// A property that is missing or not a boolean counts as false.
bool HasTrue(const FcPattern* Font, const char* Object)
{
    FcBool Value = FcFalse;
    return FcPatternGetBool(Font, Object, 0, &Value) == FcResultMatch && Value;
}

// The family name of the font that equals Family ignoring case; a face may carry several
// names (localised ones, or a family and its wider group).
std::optional<std::string> MatchingFamily(const FcPattern* Font, const std::string& Family)
{
    FcChar8* Name = nullptr;
    // The index walks the face's family names until fontconfig reports no further one.
    for (int I = 0; FcPatternGetString(Font, FC_FAMILY, I, &Name) == FcResultMatch; ++I)
        if (FcStrCmpIgnoreCase(Name, FcText(Family)) == 0) return StdText(Name);
    return std::nullopt;
}

std::string FirstFamily(const FcPattern* Font)
{
    FcChar8* Name = nullptr;
    if (FcPatternGetString(Font, FC_FAMILY, 0, &Name) == FcResultMatch) return StdText(Name);
    return {};
}

// The best ranked outline face for the request; when RequireFamily, only a face of exactly
// that family counts.
std::optional<TFontFile> BestOutline(FcConfig* Config, const std::string& Family, bool Bold, bool Italic,
                                     bool RequireFamily)
{
    const TFcPatternHandle Pattern = Request(Config, Family, Bold, Italic);
    FcResult Result = FcResultNoMatch;
    // FcFalse keeps the full list. Trimming would drop fonts that add no new characters to those
    // ranked before them, and the requested family could be among these.
    const TFcFontSetHandle Sorted(FcFontSort(Config, Pattern.get(), FcFalse, nullptr, &Result));
    if (!Sorted) return std::nullopt;

    for (int I = 0; I < Sorted->nfont; ++I) {
        const FcPattern* Font = Sorted->fonts[I];
        // The pattern's outline and scalable entries are only preferences in the ranking, so
        // bitmap fonts can still be in the list and are skipped here.
        if (!HasTrue(Font, FC_OUTLINE) || !HasTrue(Font, FC_SCALABLE)) continue;
        // Without RequireFamily the name is only reported, so a face that has none still
        // qualifies, with an empty name.
        std::optional<std::string> Name = RequireFamily ? MatchingFamily(Font, Family) : FirstFamily(Font);
        if (!Name) continue;
        FcChar8* File = nullptr;
        if (FcPatternGetString(Font, FC_FILE, 0, &File) != FcResultMatch) continue;
        int Index = 0;
        // A file can hold several faces; without an index the first one is taken.
        if (FcPatternGetInteger(Font, FC_INDEX, 0, &Index) != FcResultMatch) Index = 0;
        return TFontFile{std::move(*Name), StdText(File), Index};
    }
    return std::nullopt;
}

} // namespace

TFontCatalog::TFontCatalog() : FConfig(FcInitLoadConfigAndFonts())
{
    if (!FConfig) throw EFontError("fontconfig could not load its configuration");
}

TFontFile TFontCatalog::Find(const std::string& Name, bool Bold, bool Italic) const
{
    // The order matters: the named family wins in any style it has before a substitute is
    // considered.
    if (auto Exact = BestOutline(FConfig.get(), Name, Bold, Italic, true)) return *Exact;
    if (auto Twin = BestOutline(FConfig.get(), MetricCompatibleFamily, Bold, Italic, true)) return *Twin;
    if (auto Any = BestOutline(FConfig.get(), GenericFamily, Bold, Italic, false)) return *Any;
    throw EFontError("No scalable font is installed for \"" + Name + "\" (nor " + MetricCompatibleFamily + " nor any " +
                     GenericFamily + " face)");
}
