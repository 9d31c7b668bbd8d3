// SPDX-License-Identifier: MIT
#pragma once
// The program's application object, which main sets up and runs; the program's one window is
// Draw2D (main_window.h).

#include "application/application.h"

extern TApplication* Application;
