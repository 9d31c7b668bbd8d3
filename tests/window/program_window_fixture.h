// SPDX-License-Identifier: MIT
#pragma once
// The fixture of the tests that drive the program's own window: its form made and shown as the
// program makes it, with a count of Triangle's runs kept beside the handler.

#include "app/main_window.h"
#include "window/window_test.h"

class ProgramWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        App.CreateForm(Draw2D);
        ASSERT_EQ(App.MainForm(), Draw2D);
        Driver.Show(*Draw2D);
        // Counts Triangle's runs without changing what it does.
        Image().OnClick = [this, Triangle = Image().OnClick](TObject* Sender) {
            ++Runs;
            Triangle(Sender);
        };
    }

    TImage& Image() const { return *Draw2D->Image1; }
    QWidget& Window() const { return WindowSystem.FormWindow(*Draw2D); }
    QWindow& Handle() const { return *Window().windowHandle(); }

    int Runs = 0;
};
