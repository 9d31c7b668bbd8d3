// SPDX-License-Identifier: MIT
#pragma once
// The program's main icon: the XPM image the program registers as the resource MainIconName.

#include <QIcon>

// The icon, or a null icon when the program registers none. Exception when the resource cannot
// be read as an XPM image.
QIcon MainIcon();
