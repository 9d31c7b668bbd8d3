// SPDX-License-Identifier: MIT
#pragma once
// The fixture of the window tests: real Qt windows on the offscreen platform, one QApplication
// for the whole test program, and an application object of each test's own.

#include "application/application.h"
#include "graphics/bitmap.h"
#include "qt/device_pixels.h"
#include "qt/qimage_conversion.h"
#include "qt/qt_window_system.h"
#include "qt/window_driver.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

// How many pixels of Bitmap have that colour.
inline int CountColour(const TBitmap& Bitmap, TColor Color)
{
    int Count = 0;
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        for (int X = 0; X < Bitmap.Width(); ++X)
            Count += Bitmap.ColorAt(X, Y) == Color ? 1 : 0;
    return Count;
}

// Device pixels of Window's client area, grabbed at its device pixel ratio, that do not show the
// colour of the logical pixel of Logical (the client area's expected view) they stand for.
inline int WrongDevicePixels(QWidget& Window, const TBitmap& Logical)
{
    const TBitmap Device = BitmapFromQImage(Window.grab().toImage());
    const TDeviceAxis Columns(Logical.Width(), Window.devicePixelRatioF());
    const TDeviceAxis Rows(Logical.Height(), Window.devicePixelRatioF());
    EXPECT_EQ(Device.Width(), Columns.DeviceSize());
    EXPECT_EQ(Device.Height(), Rows.DeviceSize());
    int Wrong = 0;
    for (int Y = 0; Y < Device.Height(); ++Y)
        for (int X = 0; X < Device.Width(); ++X)
            Wrong += Device.Pixel(X, Y) != Logical.Pixel(Columns.LogicalIndex(X), Rows.LogicalIndex(Y)) ? 1 : 0;
    return Wrong;
}

// What a person saw in an error box before pressing its OK button.
struct TSeenBox {
    std::string Caption;
    std::string Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    Qt::TextFormat Format = Qt::AutoText;
};

// Stands in for the person: whenever a modal box is up, notes what it shows and presses OK, so a
// handler's error ends as it would for a user and the test goes on. Needs the window system.
class TBoxWatcher {
public:
    TBoxWatcher();
    std::vector<TSeenBox> Seen;
    std::vector<std::string> Texts() const;

private:
    QTimer FPerson;
};

// The window system every window test shares; initialised on first use. It reaches the
// application object of the running test, which SetTestApplication names (null: none).
TQtWindowSystem& TestWindowSystem();
void SetTestApplication(TApplication* App);

class WindowTest : public testing::Test {
protected:
    void SetUp() override { SetTestApplication(&App); }
    // The forms go first, as when the program ends; then their windows.
    void TearDown() override
    {
        App.DestroyComponents();
        WindowSystem.DestroyWindows();
        SetTestApplication(nullptr);
    }

    TQtWindowSystem& WindowSystem = TestWindowSystem();
    TApplication App{WindowSystem, "/usr/bin/pixland"};
    TWindowDriver Driver{WindowSystem};
};
