// The window tests' program: Qt runs on its offscreen platform, so no display is needed and no
// window appears on a developer's screen.

#include "float_env.h"
#include "program_resources.h"
#include "window_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <cstdlib>
#include <memory>

// Each test points it at its own application object.
TApplication* Application = nullptr;

namespace {

std::unique_ptr<TQtWindowSystem> SharedWindowSystem;

} // namespace

TQtWindowSystem& TestWindowSystem()
{
    if (!SharedWindowSystem) {
        SharedWindowSystem = std::make_unique<TQtWindowSystem>();
        SharedWindowSystem->Initialize();
    }
    return *SharedWindowSystem;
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
