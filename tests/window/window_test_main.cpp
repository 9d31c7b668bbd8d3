// The window tests' program: Qt runs on its offscreen platform, so no display is needed and no
// window appears on a developer's screen.

#include "float_env.h"
#include "window_test.h"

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

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    SetFloatEnvironment();
    testing::InitGoogleTest(&argc, argv);
    const int Result = RUN_ALL_TESTS();
    if (SharedWindowSystem) SharedWindowSystem->Shutdown();
    return Result;
}
