// SPDX-License-Identifier: MIT
#pragma once
// The window system under the application object. The program uses the Qt binding; tests may
// stand in their own.

#include "components/component.h"

#include <string>

class TForm;

// The application object as the window system calls it: the window system is given one when it
// is prepared, and reaches the program's handlers and its reports only through it.
class TWindowSystemClient {
public:
    // Runs the handler of a person's action on a control (a click). An error it raises is
    // reported and the program carries on.
    virtual void HandleEvent(const TNotifyEvent& Handler, TObject* Sender) = 0;
    // Writes an error that no window can show, such as a display that cannot be reached, as one
    // line under the program's title on standard error.
    virtual void WriteErrorLine(const std::string& Text) = 0;

protected:
    ~TWindowSystemClient() = default;
};

class TWindowSystem {
public:
    virtual ~TWindowSystem() = default;

    // Prepares the window system for Client; called once, before any window exists.
    virtual void Initialize(TWindowSystemClient& Client) = 0;
    // Creates the form's window, hidden, at the form's bounds and with its caption, and its
    // controls' windows. The window system then keeps Form's client size up to date.
    virtual void CreateWindow(TForm& Form) = 0;
    // Shows MainForm and dispatches events until it is closed; returns the exit code of the event
    // loop, 0 when the main window was closed.
    virtual int Run(TForm& MainForm) = 0;
    // A modal box with the stop icon and an OK button; returns when it is dismissed.
    virtual void ShowErrorBox(const std::string& Caption, const std::string& Text) = 0;
    // Destroys every window; called once, after Run.
    virtual void Shutdown() = 0;
};
