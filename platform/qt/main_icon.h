#pragma once
// The program's main icon: the XPM image the program registers as the resource "MAINICON".

#include <QIcon>

// The icon, or a null icon when the program registers none. Exception when the resource is no
// XPM image.
QIcon MainIcon();
