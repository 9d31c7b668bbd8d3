// SPDX-License-Identifier: MIT
// Qt giving up while it shows a window (its fatal message, which aborts the program): one line
// through the client, as at the start, and exit code 1, not an abort and its core dump.

#include "application/window_system.h"
#include "qt/platform_start.h"
#include "window/window_test.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <QtGlobal>

#include <iostream>
#include <string>

namespace {

// Writes its lines as the program's application object does.
class TLineClient : public TWindowSystemClient {
public:
    void HandleEvent(const TNotifyEvent&, TObject*) override {}
    void WriteErrorLine(const std::string& Text) override { std::cerr << "Program: " << Text << '\n' << std::flush; }
};

// A window whose platform window cannot be made: Qt says so as it does when the platform has no
// screen, after a warning of its own.
class TUncreatableWindow : public QWidget {
protected:
    void showEvent(QShowEvent*) override
    {
        qWarning("a warning before the fault");
        qFatal("Cannot create window: no screens available\nsecond line");
    }
};

} // namespace

TEST(ShowFaultDeathTest, AFatalMessageWhileShowingIsOneLineAndExitCodeOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestWindowSystem(); // the QApplication
    TLineClient Client;
    EXPECT_EXIT(
        {
            TUncreatableWindow Window;
            ShowWindow(Window, Client);
        },
        testing::ExitedWithCode(1),
        // The line comes last; what the test's own start may have said comes before it.
        "(^|\n)Program: cannot show the window on the window-system platform \"offscreen\": Cannot create window: no "
        "screens available; set DISPLAY or WAYLAND_DISPLAY to a running display, or QT_QPA_PLATFORM to another "
        "platform\n$");
}
