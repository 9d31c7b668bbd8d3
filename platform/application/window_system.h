#pragma once
// The window system under the application object. The program uses the Qt binding; tests may
// stand in their own.

#include <string>

class TForm;

class TWindowSystem {
public:
    virtual ~TWindowSystem() = default;

    // Prepares the window system; called once, before any window exists.
    virtual void Initialize() = 0;
    // Creates the form's window, hidden, at the form's bounds and with its caption, and its
    // controls' windows. The window system then keeps Form's client size up to date.
    virtual void CreateWindow(TForm& Form) = 0;
    // Shows MainForm and dispatches events until it is closed.
    virtual void Run(TForm& MainForm) = 0;
    // A modal box with the stop icon and an OK button; returns when it is dismissed.
    virtual void ShowErrorBox(const std::string& Caption, const std::string& Text) = 0;
    // Destroys every window; called once, after Run.
    virtual void Shutdown() = 0;
};
