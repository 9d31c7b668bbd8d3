// SPDX-License-Identifier: MIT
#pragma once
// User coordinates: six-byte reals, user points, the mapping as a value, the program's mapping
// onto an image control and the lines drawn between user points.

#include "usercoords/program_mapping.h"
#include "usercoords/real6.h"
#include "usercoords/user_lines.h"
#include "usercoords/user_mapping.h"
#include "usercoords/user_point.h"
