// SPDX-License-Identifier: MIT
#pragma once
// A visible control: a rectangle of its parent's client area that can be clicked and repainted.
// The window system binds to it through a peer; without one (tests, the snapshot tool) the
// control keeps its state and records repaint requests.

#include "components/component.h"
#include "graphics/geometry.h"

#include <string>

enum TAlign { alNone, alClient };

// The texts a control gives accessibility clients such as screen readers.
enum class TAccessibleText { Name, Description };

class TControl;

// The window system's side of a control.
class TControlPeer {
public:
    virtual ~TControlPeer() = default;
    virtual void BoundsChanged(TControl& Control) = 0;
    virtual void Invalidate(TControl& Control) = 0;
    // Tells accessibility clients that the control's text Which is now another.
    virtual void AccessibleTextChanged(TControl& Control, TAccessibleText Which) = 0;
};

class TControl : public TComponent {
public:
    std::string ClassName() const override { return "TControl"; }

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetBounds(int Left, int Top, int Width, int Height);
    void SetLeft(int Left) { SetBounds(Left, FTop, FWidth, FHeight); }
    void SetTop(int Top) { SetBounds(FLeft, Top, FWidth, FHeight); }
    void SetWidth(int Width) { SetBounds(FLeft, FTop, Width, FHeight); }
    void SetHeight(int Height) { SetBounds(FLeft, FTop, FWidth, Height); }

    TAlign Align = alNone;
    TNotifyEvent OnClick;

    // Fires OnClick with this control as the sender.
    virtual void Click();

    // Asks the window system to repaint the control once the running handler has returned.
    void Invalidate();

    // What a screen reader says of the control: what it is, and what it shows now. Empty for the
    // window system's own texts. A change is passed on to the window system.
    const std::string& AccessibleName() const { return FAccessibleName; }
    void SetAccessibleName(std::string Name);
    const std::string& AccessibleDescription() const { return FAccessibleDescription; }
    void SetAccessibleDescription(std::string Description);

    TControlPeer* Peer() const { return FPeer; }
    void SetPeer(TControlPeer* Peer) { FPeer = Peer; }

protected:
    virtual void BoundsChanged() {}

private:
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    std::string FAccessibleName;
    std::string FAccessibleDescription;
    TControlPeer* FPeer = nullptr;
};
