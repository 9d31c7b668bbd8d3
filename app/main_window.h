// SPDX-License-Identifier: MIT
#pragma once
// The program's main window: everything a caller needs of it, from one header.

#include "app/draw2d.h"
