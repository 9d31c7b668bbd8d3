// SPDX-License-Identifier: MIT
#pragma once
// The program's resources, embedded at build time: its main icon.

// Registers them with the platform (see resources.h). Each program that shows the program's
// windows calls it once at start, before it creates a window.
void RegisterProgramResources();
