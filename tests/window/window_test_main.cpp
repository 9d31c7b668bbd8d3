// SPDX-License-Identifier: MIT
// The window tests' program: Qt runs on its offscreen platform, so no display is needed and no
// window appears on a developer's screen.

#include "app/program_resources.h"
#include "arithmetic/float_env.h"
#include "window/window_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The shared window system's client: passes everything on to the running test's application
// object.
class TRunningTestClient : public TWindowSystemClient {
public:
    void HandleEvent(const TNotifyEvent& Handler, TObject* Sender) override
    {
        if (Reachable()) App->HandleEvent(Handler, Sender);
    }
    void WriteErrorLine(const std::string& Text) override
    {
        if (Reachable()) App->WriteErrorLine(Text);
    }

    TApplication* App = nullptr;

private:
    bool Reachable() const
    {
        if (!App) ADD_FAILURE() << "the window system reached for an application object outside a test";
        return App != nullptr;
    }
};

TRunningTestClient RunningTest;
std::unique_ptr<TQtWindowSystem> SharedWindowSystem;

} // namespace

TQtWindowSystem& TestWindowSystem()
{
    if (!SharedWindowSystem) {
        SharedWindowSystem = std::make_unique<TQtWindowSystem>();
        SharedWindowSystem->Initialize(RunningTest);
    }
    return *SharedWindowSystem;
}

void SetTestApplication(TApplication* App)
{
    RunningTest.App = App;
}

TBoxWatcher::TBoxWatcher()
{
    QObject::connect(&FPerson, &QTimer::timeout, [this] {
        auto* const Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!Box) return;
        Seen.push_back({Box->windowTitle().toStdString(), Box->text().toStdString(), Box->icon(),
                        Box->standardButtons(), Box->textFormat()});
        QAbstractButton* const Ok = Box->button(QMessageBox::Ok);
        if (Ok)
            QTest::mouseClick(Ok, Qt::LeftButton);
        else
            Box->reject();
    });
    FPerson.start(10);
}

std::vector<std::string> TBoxWatcher::Texts() const
{
    std::vector<std::string> Result;
    for (const TSeenBox& Box : Seen)
        Result.push_back(Box.Text);
    return Result;
}

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    SetFloatEnvironment();
    // The program's icon, as the program registers it.
    RegisterProgramResources();
    testing::InitGoogleTest(&argc, argv);
    const int Result = RUN_ALL_TESTS();
    if (SharedWindowSystem) SharedWindowSystem->Shutdown();
    return Result;
}
