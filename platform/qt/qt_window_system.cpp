// SPDX-License-Identifier: MIT
#include "qt/qt_window_system.h"

#include "components/form.h"
#include "components/image.h"
#include "qt/accessibility.h"
#include "qt/form_window.h"
#include "qt/image_widget.h"
#include "qt/main_icon.h"
#include "qt/platform_start.h"
#include "qt/program_path.h"
#include "system/exceptions.h"

#include <QApplication>
#include <QMessageBox>

TQtWindowSystem::TQtWindowSystem() = default;

TQtWindowSystem::~TQtWindowSystem() = default;

void TQtWindowSystem::Initialize(TWindowSystemClient& Client)
{
    FClient = &Client;
    const std::string Path = ProgramPath();
    FProgramPath.assign(Path.begin(), Path.end());
    FProgramPath.push_back('\0');
    FArgv[0] = FProgramPath.data();
    FApplication = StartQApplication(FArgc, FArgv, Client);
    // A window carries its own caption and nothing else: left unset, Qt would show the
    // application's name (the program file's) where a caption is empty, as the error box's is for
    // a program file named ".hidden".
    QGuiApplication::setApplicationDisplayName(QStringLiteral(""));
    // After the QApplication, whose own descriptions of widgets it puts before those installed
    // earlier.
    InstallAccessibleWindows();
    // The main window alone decides when the program ends (see TFormWindow::SetMain).
    QApplication::setQuitOnLastWindowClosed(false);
}

void TQtWindowSystem::CreateWindow(TForm& Form)
{
    auto Window = std::make_unique<TFormWindow>(Form);
    Window->setWindowIcon(MainIcon());
    for (int I = 0; I < Form.ControlCount(); ++I) {
        TControl& Control = Form.Controls(I);
        auto* const Image = dynamic_cast<TImage*>(&Control);
        // The parent owns its child widgets.
        QWidget* const Widget = Image ? new TImageWidget(*Image, *Window, Client()) : new QWidget(Window.get());
        Widget->setGeometry(Control.Left(), Control.Top(), Control.Width(), Control.Height());
        FControlWidgets[&Control] = Widget;
        Control.SetPeer(this);
    }
    // A hidden window hears of its size only when shown; the form learns it now.
    Form.SetClientSize(Window->width(), Window->height());
    FWindows.push_back(std::move(Window));
}

int TQtWindowSystem::Run(TForm& MainForm)
{
    WindowOf(MainForm).SetMain(true);
    Show(MainForm);
    return QApplication::exec();
}

void TQtWindowSystem::ShowErrorBox(const std::string& Caption, const std::string& Text)
{
    QMessageBox Box(QMessageBox::Critical, QString::fromStdString(Caption), QString::fromStdString(Text),
                    QMessageBox::Ok, QApplication::activeWindow());
    // A message is text, never markup.
    Box.setTextFormat(Qt::PlainText);
    Box.exec();
}

void TQtWindowSystem::Shutdown()
{
    DestroyWindows();
    // Qt 6.4's Wayland client can wait for ever while it takes its connection down: its event
    // thread, told to stop just after the main thread prepared a read for it, ends without
    // cancelling that read, and the frame events' thread, reading as well, then waits for it for
    // good. On Wayland the program therefore ends without taking Qt down: the compositor frees all
    // of a client whose connection closes, and the end of the process frees the rest.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        (void)FApplication.release();
        return;
    }
    FApplication.reset();
}

void TQtWindowSystem::DestroyWindows()
{
    FControlWidgets.clear();
    FWindows.clear();
}

void TQtWindowSystem::BoundsChanged(TControl& Control)
{
    if (QWidget* const Widget = WidgetOf(Control))
        Widget->setGeometry(Control.Left(), Control.Top(), Control.Width(), Control.Height());
}

void TQtWindowSystem::Invalidate(TControl& Control)
{
    if (QWidget* const Widget = WidgetOf(Control)) Widget->update();
}

void TQtWindowSystem::AccessibleTextChanged(TControl& Control, TAccessibleText Which)
{
    if (QWidget* const Widget = WidgetOf(Control)) NotifyAccessibleTextChanged(*Widget, Which);
}

void TQtWindowSystem::Show(const TForm& Form)
{
    ShowWindow(WindowOf(Form), Client());
}

QWidget& TQtWindowSystem::FormWindow(const TForm& Form) const
{
    return WindowOf(Form);
}

QWidget& TQtWindowSystem::ControlWidget(const TControl& Control) const
{
    if (QWidget* const Widget = WidgetOf(Control)) return *Widget;
    throw Exception("The control " + Control.Name() + " has no window");
}

TWindowSystemClient& TQtWindowSystem::Client() const
{
    if (!FClient) throw Exception("The window system is not initialized");
    return *FClient;
}

TFormWindow& TQtWindowSystem::WindowOf(const TForm& Form) const
{
    for (const auto& Window : FWindows)
        if (&Window->Form() == &Form) return *Window;
    throw Exception("The form " + Form.Name() + " has no window");
}

QWidget* TQtWindowSystem::WidgetOf(const TControl& Control) const
{
    const auto Found = FControlWidgets.find(&Control);
    return Found == FControlWidgets.end() ? nullptr : Found->second;
}
