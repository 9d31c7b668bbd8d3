// SPDX-License-Identifier: MIT
#pragma once
// The window system on Qt Widgets: each form becomes a top-level window and each of its controls
// a child widget. The binding is the controls' peer: it moves the child widgets as the controls'
// bounds change and repaints them on request.

#include "application/window_system.h"
#include "components/control.h"

#include <map>
#include <memory>
#include <vector>

class QApplication;
class QWidget;
class TFormWindow;

class TQtWindowSystem : public TWindowSystem, public TControlPeer {
public:
    TQtWindowSystem();
    ~TQtWindowSystem() override;
    TQtWindowSystem(const TQtWindowSystem&) = delete;
    TQtWindowSystem& operator=(const TQtWindowSystem&) = delete;

    // Creates the QApplication; every click on a control goes to Client. The program reads no
    // command line, so Qt sees the program path only. When Qt cannot start its platform (no
    // display to reach, no such platform) the program ends here: see StartQApplication.
    void Initialize(TWindowSystemClient& Client) override;
    // The window is hidden; its frame is placed at the form's Left and Top and given the form's
    // outer size where the window system lets a program do that.
    void CreateWindow(TForm& Form) override;
    int Run(TForm& MainForm) override;
    void ShowErrorBox(const std::string& Caption, const std::string& Text) override;
    // Destroys every window, then the QApplication; on Wayland the QApplication is left to the
    // end of the process.
    void Shutdown() override;
    // Destroys every window. Controls that outlive their window have nothing left to move or
    // repaint.
    void DestroyWindows();

    void BoundsChanged(TControl& Control) override;
    void Invalidate(TControl& Control) override;
    void AccessibleTextChanged(TControl& Control, TAccessibleText Which) override;

    // Shows the form's window without running the event loop (Run does both).
    void Show(const TForm& Form);
    // The form's top-level window; its client area is the form's client area.
    QWidget& FormWindow(const TForm& Form) const;
    // The child widget of a control of a form that has a window.
    QWidget& ControlWidget(const TControl& Control) const;

private:
    TWindowSystemClient& Client() const;
    TFormWindow& WindowOf(const TForm& Form) const;
    // The control's widget, or null once its window is gone.
    QWidget* WidgetOf(const TControl& Control) const;

    TWindowSystemClient* FClient = nullptr;
    // The program path Qt is given as argv[0]; QApplication keeps referring to it.
    std::vector<char> FProgramPath;
    int FArgc = 1;
    char* FArgv[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> FApplication;
    // Top-level windows own their child widgets.
    std::vector<std::unique_ptr<TFormWindow>> FWindows;
    std::map<const TControl*, QWidget*> FControlWidgets;
};
