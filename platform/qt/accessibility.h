// SPDX-License-Identifier: MIT
#pragma once
// What accessibility clients (screen readers, through AT-SPI) learn of the windows: a form's window
// is a frame named by its caption, an image control's widget an image with the control's
// accessible name and description. Qt builds these only while a client listens; without an
// accessibility bus none is ever made.

#include "components/control.h"

class QWidget;

// Makes Qt describe the binding's windows as above; once the QApplication exists (Qt asks the
// descriptions installed last first), before any window exists.
void InstallAccessibleWindows();

// Tells listening clients that the control's text Which of Widget changed; nothing when none
// listens.
void NotifyAccessibleTextChanged(QWidget& Widget, TAccessibleText Which);
