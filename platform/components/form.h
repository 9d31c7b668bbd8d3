// SPDX-License-Identifier: MIT
#pragma once
// A form: a top-level window with a caption, a client area and the controls placed on it.
// Left, Top, Width and Height are the window's outer bounds; the client area is what the
// frame leaves, as the window system reports it.

#include "components/control.h"
#include "graphics/colors.h"
#include "text/font.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class TComponent;

// The members of a form that its description may name, found by name at run time.
struct TPublishedMembers {
    // Each field receives the component of its name that the description creates; the function
    // returns false when the component is not of the field's class.
    std::map<std::string, std::function<bool(TComponent&)>> Fields;
    // Event handlers by method name.
    std::map<std::string, TNotifyEvent> Methods;
};

class TForm : public TControl {
public:
    std::string ClassName() const override { return "TForm"; }

    // The published members of this form's class; a plain form has none.
    virtual TPublishedMembers Published() { return {}; }
    // The form description of this form's class, stored with the program; empty for none.
    virtual std::string_view FormResource() const { return {}; }
    // The name the description goes by in messages.
    virtual std::string FormResourceName() const { return ClassName(); }

    std::string Caption;
    TColor Color = clBtnFace;
    TFont Font;
    bool Scaled = true;
    int PixelsPerInch = 96;
    int TextHeight = 13;
    TNotifyEvent OnCreate;

    int ClientWidth() const { return FClientWidth; }
    int ClientHeight() const { return FClientHeight; }
    // The window system's report of the client area; realigns the controls.
    void SetClientSize(int Width, int Height);

    // Places a control on the form (the form need not own it). Controls keep their order.
    void InsertControl(TControl& Control);
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl& Controls(int Index) const { return *FControls.at(static_cast<std::size_t>(Index)); }

    // Gives every control aligned to the client area the client area's bounds.
    void Realign();

    // Fires OnCreate with the form as the sender.
    void DoCreate();

private:
    int FClientWidth = 0;
    int FClientHeight = 0;
    std::vector<TControl*> FControls;
};
