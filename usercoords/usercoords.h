#pragma once
// User coordinates: six-byte reals, user points, the mapping onto an image control and the
// lines drawn between user points.

#include "mapping.h"
#include "real6.h"
#include "user_lines.h"
#include "user_point.h"
