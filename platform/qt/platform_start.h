// SPDX-License-Identifier: MIT
#pragma once
// Starting Qt on its window-system platform (xcb for X11, wayland, ...). Left to itself, Qt ends
// a program whose platform cannot start (no display to reach, no such platform) with an abort, a
// core dump and the advice to reinstall the program.

#include "application/window_system.h"

#include <QApplication>

#include <memory>

// Builds the QApplication. Qt's messages of the start are held back until it stands, then passed
// on. When Qt gives up on its platform, Client writes one line instead of them, naming the
// display or platform that could not be reached and how to choose another (DISPLAY,
// WAYLAND_DISPLAY, QT_QPA_PLATFORM), and the program ends at once with exit code 1: Qt cannot
// return from there, and no window exists yet. So it does when the platform started without a
// screen (linuxfb without a framebuffer), or on a screen of fewer than 16 bits a pixel, where the
// window's colours cannot be shown.
std::unique_ptr<QApplication> StartQApplication(int& Argc, char** Argv, TWindowSystemClient& Client);

// Shows a window, holding Qt's messages back meanwhile as StartQApplication does. When Qt gives
// up while it creates the window (a fatal message, which would abort the program), Client writes
// one line with Qt's reason and how to choose another platform, and the program ends with exit
// code 1.
void ShowWindow(QWidget& Window, TWindowSystemClient& Client);
