// SPDX-License-Identifier: MIT
#pragma once
// The properties a form description may set, by class and name. A class has the properties of
// its base classes too: an image has every property of a control.

#include "components/component.h"
#include "components/control.h"
#include "components/form.h"
#include "forms/form_parser.h"
#include "graphics/colors.h"
#include "text/font.h"

#include <map>
#include <string>
#include <string_view>

// The value of one property line as a setter asks for it: each conversion either yields the
// property's type or throws EReadError naming the line, the object and the property.
class TPropertyValue {
public:
    TPropertyValue(const TFormValue& Value, const TFormLocation& Location,
                   const std::map<std::string, TNotifyEvent>& Handlers)
        : FValue(Value), FLocation(Location), FHandlers(Handlers)
    {
    }

    int AsInteger(int Min, int Max) const;
    bool AsBoolean() const;
    const std::string& AsString() const;
    // A colour name, or an integer 0x00BBGGRR.
    TColor AsColor() const;
    TAlign AsAlign() const;
    TFontCharset AsCharset() const;
    TFontStyles AsFontStyles() const;
    // The published method the identifier names.
    TNotifyEvent AsHandler() const;

private:
    [[noreturn]] void Fail(std::string_view What) const;
    // Fails with "<the value> is not <Expected>".
    [[noreturn]] void FailNot(std::string_view Expected) const;
    // The identifier, or FailNot(Expected) for a value of another kind.
    const std::string& Identifier(std::string_view Expected) const;

    const TFormValue& FValue;
    const TFormLocation& FLocation;
    const std::map<std::string, TNotifyEvent>& FHandlers;
};

// Sets the property Name of Target; false when neither Target's class nor a base class has it.
bool SetFormProperty(TComponent& Target, std::string_view Name, const TPropertyValue& Value);
