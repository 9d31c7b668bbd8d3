// SPDX-License-Identifier: MIT
#pragma once
// Another client's top-level window, watched and driven from outside through the X server, as a
// person and a screen would see it: its pixels read back, a patch painted over them, left clicks
// through the XTest extension, a close request as a window manager's close button sends it.

#include "xsession/x_connection.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct TRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

// The pixels of a rectangle, row by row, each 0xRRGGBB.
using TPixels = std::vector<std::uint32_t>;

// Makes the root report every top-level window that is mapped; call before the program starts.
void ListenForMappedWindows(const TXConnection& Connection);

// The first top-level window called Title that is mapped before Deadline; Exception after it.
Window WaitForMappedWindow(const TXConnection& Connection, const std::string& Title,
                           std::chrono::steady_clock::time_point Deadline);

class TWatchedWindow {
public:
    // Exception when the X server has no XTest extension.
    TWatchedWindow(const TXConnection& Connection, Window Target);

    // What the rectangle of the client area shows now.
    TPixels Pixels(const TRect& Area) const;
    // Paints the rectangle of the client area in one colour, as the window's owner could; the
    // owner is not told, and its next repaint of the area paints over it.
    void Paint(const TRect& Area, std::uint32_t Rgb) const;
    // A left press and release at X, Y of the client area, sent at once.
    void Click(int X, int Y) const;
    // Asks the window to close (WM_DELETE_WINDOW).
    void Close() const;

private:
    const TXConnection& FConnection;
    const Window FWindow;
    // Where the client area's top left corner lies on the screen.
    int FScreenX = 0;
    int FScreenY = 0;
};
