// SPDX-License-Identifier: MIT
#pragma once
// The application object: creates the forms, runs the message loop, and reports every error an
// event handler raises in an error box, and as a line on standard error, before carrying on.

#include "application/window_system.h"
#include "components/component.h"
#include "components/form.h"
#include "system/exceptions.h"

#include <memory>
#include <string>
#include <string_view>

class TApplication : public TComponent, public TWindowSystemClient {
public:
    // ExeName is the program file's path, which gives the title.
    TApplication(TWindowSystem& WindowSystem, std::string ExeName);
    std::string ClassName() const override { return "TApplication"; }

    // Sets the arithmetic environment and prepares the window system, which then reaches this
    // object for every person's action and for its own reports.
    void Initialize();

    // Sets Reference to a new form of class T, then builds it from its description and runs
    // its OnCreate handler; then creates its window, hidden. The first form is the main form.
    template <class T>
    void CreateForm(T*& Reference)
    {
        auto Form = std::make_unique<T>();
        Reference = Form.get();
        TForm& Created = InsertComponent(std::move(Form));
        LoadForm(Created);
    }

    // Shows the main form and runs the message loop until it is closed; then frees the forms and
    // returns the program's exit code: 0 when the main window was closed. When start-up failed (a
    // form description that cannot be read) no window is shown and the code is 1: the error has
    // been reported.
    int Run();

    // Runs an event handler. An error ends it and is reported (ShowException); the arithmetic
    // environment is set again and the program carries on.
    void HandleEvent(const TNotifyEvent& Handler, TObject* Sender) override;
    // Shows the error in the error box, under the title, and writes the box's text as a line
    // "Title: text" on standard error, where it can be read when the box cannot be (a terminal,
    // the session's journal, a system without a font for the box).
    void ShowException(const Exception& Error);
    // Writes "Title: Text" and a line break on standard error.
    void WriteErrorLine(const std::string& Text) override;

    TForm* MainForm() const { return FMainForm; }
    // The program file's name without directory, cut at its first ".", every character after
    // the first in lower case (see ApplicationTitle).
    std::string Title() const;

private:
    void LoadForm(TForm& Form);

    TWindowSystem& FWindowSystem;
    std::string FExeName;
    TForm* FMainForm = nullptr;
    bool FStartupFailed = false;
};

// The title rule on its own, for any program path: the file name, read as UTF-8 whatever the
// locale, without directory, cut at its first ".", every character after the first mapped by
// Unicode's simple lowercase mapping, the same in every locale. A byte that is no part of valid
// UTF-8 becomes U+FFFD, so the title is always valid UTF-8.
std::string ApplicationTitle(std::string_view ExeName);

// The error box's text: the message, with a full stop appended when its last character's code
// is above that of ".".
std::string ErrorBoxText(std::string_view Message);
