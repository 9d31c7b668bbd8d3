// SPDX-License-Identifier: MIT
#include "forms/form_properties.h"

#include "components/image.h"

#include <cstddef>

namespace {

// Pixels. Positions and sizes stay within 16-bit window coordinates; a font or text height
// beyond a thousand pixels is a typing error, not a design.
constexpr int MaxCoordinate = 32767;
constexpr int MaxSize = 32767;
constexpr int MaxFontHeight = 1000;
constexpr int MaxPixelsPerInch = 1000;

template <class T>
struct TNamed {
    std::string_view Name;
    T Value;
};

// Compares names exactly, so case matters. It returns a pointer into the table rather than a
// value, so that an entry whose value is false or 0, such as False or clBlack, can be told from a
// missing name, which gives nullptr.
template <class T, std::size_t N>
const T* Find(const TNamed<T> (&Table)[N], std::string_view Name)
{
    for (const TNamed<T>& Entry : Table)
        if (Entry.Name == Name) return &Entry.Value;
    return nullptr;
}

const TNamed<TColor> ColorNames[] = {
    {"clBlack", clBlack},   {"clRed", clRed},         {"clGreen", clGreen},
    {"clBlue", clBlue},     {"clWhite", clWhite},     {"clWindowText", clWindowText},
    {"clWindow", clWindow}, {"clBtnFace", clBtnFace},
};

const TNamed<bool> BooleanNames[] = {{"False", false}, {"True", true}};

const TNamed<TAlign> AlignNames[] = {{"alNone", alNone}, {"alClient", alClient}};

const TNamed<TFontCharset> CharsetNames[] = {{"ANSI_CHARSET", ANSI_CHARSET}, {"DEFAULT_CHARSET", DEFAULT_CHARSET}};

// Each name maps to a pointer to member, so AsFontStyles can switch on the flag a name stands for
// without a branch per style.
const TNamed<bool TFontStyles::*> FontStyleNames[] = {
    {"fsBold", &TFontStyles::Bold},
    {"fsItalic", &TFontStyles::Italic},
    {"fsUnderline", &TFontStyles::Underline},
    {"fsStrikeOut", &TFontStyles::StrikeOut},
};

} // namespace

void TPropertyValue::Fail(std::string_view What) const
{
    throw FormReadError(FLocation, What);
}

void TPropertyValue::FailNot(std::string_view Expected) const
{
    // A bare word gets quotes in the message to set it apart from the sentence around it: clPink
    // gives "clPink" is not a colour, while the integer 5 is shown as plain 5.
    const bool Bare = FValue.Kind == TFormValue::TKind::Identifier;
    const std::string Shown = ShortenForMessage(FValue.Source);
    Fail((Bare ? "\"" + Shown + "\"" : Shown) + " is not " + std::string(Expected));
}

// The result refers to the text inside the TFormValue, so it is valid only as long as that value
// is.
const std::string& TPropertyValue::Identifier(std::string_view Expected) const
{
    if (FValue.Kind != TFormValue::TKind::Identifier) FailNot(Expected);
    return FValue.Text;
}

int TPropertyValue::AsInteger(int Min, int Max) const
{
    if (FValue.Kind != TFormValue::TKind::Integer) FailNot("an integer");
    // Both ends are allowed. PixelsPerInch passes 1 and 1000, so 0 fails with "0 is not between 1
    // and 1000".
    if (FValue.Integer < Min || FValue.Integer > Max)
        Fail(FValue.Source + " is not between " + std::to_string(Min) + " and " + std::to_string(Max));
    return FValue.Integer;
}

bool TPropertyValue::AsBoolean() const
{
    constexpr std::string_view Expected = "a boolean (True or False)";
    // Two checks share one message: Identifier rejects a value of another kind, such as 1 or
    // "True" in quotes, and the null test below rejects an unknown word, such as true in lower
    // case.
    const bool* const Value = Find(BooleanNames, Identifier(Expected));
    if (!Value) FailNot(Expected);
    return *Value;
}

const std::string& TPropertyValue::AsString() const
{
    if (FValue.Kind != TFormValue::TKind::String) FailNot("a string in double quotes");
    return FValue.Text;
}

TColor TPropertyValue::AsColor() const
{
    // An integer is 0x00BBGGRR; system colours have names only.
    constexpr int MaxRgb = 0x00FFFFFF;
    constexpr std::string_view Expected = "a colour (a colour name or 0 to 16777215)";
    if (FValue.Kind == TFormValue::TKind::Integer) {
        // The upper bound keeps the top byte zero, so a number can't pass for a system colour.
        // Without the test, -1 would convert to 0xFFFFFFFF, whose top byte 0xFF marks a system
        // colour.
        if (FValue.Integer < 0 || FValue.Integer > MaxRgb) FailNot(Expected);
        // The number already has the layout of TColor: 255 is 0x000000FF, the same as clRed.
        return static_cast<TColor>(FValue.Integer);
    }
    const TColor* const Value = Find(ColorNames, Identifier(Expected));
    if (!Value) FailNot(Expected);
    return *Value;
}

TAlign TPropertyValue::AsAlign() const
{
    constexpr std::string_view Expected = "an alignment (alNone or alClient)";
    const TAlign* const Value = Find(AlignNames, Identifier(Expected));
    if (!Value) FailNot(Expected);
    return *Value;
}

TFontCharset TPropertyValue::AsCharset() const
{
    constexpr std::string_view Expected = "a character set (DEFAULT_CHARSET or ANSI_CHARSET)";
    const TFontCharset* const Value = Find(CharsetNames, Identifier(Expected));
    if (!Value) FailNot(Expected);
    return *Value;
}

// Builds a new set from the default styles, so the line replaces the whole style instead of adding
// to it. [] yields those defaults, and a repeated element merely sets its flag again.
TFontStyles TPropertyValue::AsFontStyles() const
{
    if (FValue.Kind != TFormValue::TKind::Set) FailNot("a set of font styles such as [fsBold]");
    TFontStyles Styles;
    for (const std::string& Element : FValue.Elements) {
        // Find returns a pointer to the table's entry, which is itself a pointer to member, hence
        // the two dereferences below.
        bool TFontStyles::* const* const Member = Find(FontStyleNames, Element);
        if (!Member) Fail("\"" + Element + "\" is not a font style");
        Styles.*(*Member) = true;
    }
    return Styles;
}

TNotifyEvent TPropertyValue::AsHandler() const
{
    // The name must match a key of the handler map exactly. A missing handler is an error rather
    // than an empty event, so a misspelt name shows up while the form is read.
    const std::string& Name = Identifier("a handler name");
    const auto Handler = FHandlers.find(Name);
    if (Handler == FHandlers.end()) Fail("no handler named \"" + Name + "\"");
    return Handler->second;
}

namespace {

template <class T>
struct TSetter {
    std::string_view Name;
    // A plain function pointer suffices because the lambdas in the tables capture nothing. Each
    // converts the value before it touches the target, so a conversion that throws leaves that
    // property as it was.
    void (*Set)(T& Target, const TPropertyValue& Value);
};

const TSetter<TControl> ControlProperties[] = {
    {"Left", [](TControl& C, const TPropertyValue& V) { C.SetLeft(V.AsInteger(-MaxCoordinate, MaxCoordinate)); }},
    {"Top", [](TControl& C, const TPropertyValue& V) { C.SetTop(V.AsInteger(-MaxCoordinate, MaxCoordinate)); }},
    {"Width", [](TControl& C, const TPropertyValue& V) { C.SetWidth(V.AsInteger(0, MaxSize)); }},
    {"Height", [](TControl& C, const TPropertyValue& V) { C.SetHeight(V.AsInteger(0, MaxSize)); }},
    {"Align", [](TControl& C, const TPropertyValue& V) { C.Align = V.AsAlign(); }},
    {"OnClick", [](TControl& C, const TPropertyValue& V) { C.OnClick = V.AsHandler(); }},
};

// ClientWidth and ClientHeight each pass on the other's current value, so the two lines may come
// in either order, and one may be left out.
const TSetter<TForm> FormProperties[] = {
    {"ClientWidth",
     [](TForm& F, const TPropertyValue& V) { F.SetClientSize(V.AsInteger(0, MaxSize), F.ClientHeight()); }},
    {"ClientHeight",
     [](TForm& F, const TPropertyValue& V) { F.SetClientSize(F.ClientWidth(), V.AsInteger(0, MaxSize)); }},
    {"Caption", [](TForm& F, const TPropertyValue& V) { F.Caption = V.AsString(); }},
    {"Color", [](TForm& F, const TPropertyValue& V) { F.Color = V.AsColor(); }},
    {"Font.Charset", [](TForm& F, const TPropertyValue& V) { F.Font.Charset = V.AsCharset(); }},
    {"Font.Color", [](TForm& F, const TPropertyValue& V) { F.Font.Color = V.AsColor(); }},
    {"Font.Height",
     [](TForm& F, const TPropertyValue& V) { F.Font.Height = V.AsInteger(-MaxFontHeight, MaxFontHeight); }},
    {"Font.Name", [](TForm& F, const TPropertyValue& V) { F.Font.Name = V.AsString(); }},
    {"Font.Style", [](TForm& F, const TPropertyValue& V) { F.Font.Style = V.AsFontStyles(); }},
    {"Scaled", [](TForm& F, const TPropertyValue& V) { F.Scaled = V.AsBoolean(); }},
    {"PixelsPerInch", [](TForm& F, const TPropertyValue& V) { F.PixelsPerInch = V.AsInteger(1, MaxPixelsPerInch); }},
    {"TextHeight", [](TForm& F, const TPropertyValue& V) { F.TextHeight = V.AsInteger(0, MaxFontHeight); }},
    {"OnCreate", [](TForm& F, const TPropertyValue& V) { F.OnCreate = V.AsHandler(); }},
};

const TSetter<TImage> ImageProperties[] = {
    {"Stretch", [](TImage& I, const TPropertyValue& V) { I.Stretch = V.AsBoolean(); }},
    {"AutoSize", [](TImage& I, const TPropertyValue& V) { I.AutoSize = V.AsBoolean(); }},
    {"Center", [](TImage& I, const TPropertyValue& V) { I.Center = V.AsBoolean(); }},
    {"Transparent", [](TImage& I, const TPropertyValue& V) { I.Transparent = V.AsBoolean(); }},
};

// Applies the table's setter when Target is a T and the table names the property.
template <class T, std::size_t N>
bool SetFrom(const TSetter<T> (&Table)[N], TComponent& Target, std::string_view Name, const TPropertyValue& Value)
{
    // The cast yields null when the object is not a T, and false then sends the caller on to the
    // next table.
    T* const Typed = dynamic_cast<T*>(&Target);
    if (!Typed) return false;
    for (const TSetter<T>& Setter : Table) {
        if (Setter.Name == Name) {
            // An exception from the setter passes straight through, so a bad value for a known
            // property is reported as such and no further table is tried.
            Setter.Set(*Typed, Value);
            return true;
        }
    }
    return false;
}

} // namespace

// The first table that knows the name ends the search. For Left on an image, the image table lacks
// the name, the form table does not match the object, and the control table sets it.
bool SetFormProperty(TComponent& Target, std::string_view Name, const TPropertyValue& Value)
{
    // Derived classes first, so a class may redefine a property of its base class.
    return SetFrom(ImageProperties, Target, Name, Value) || SetFrom(FormProperties, Target, Name, Value) ||
           SetFrom(ControlProperties, Target, Name, Value);
}
