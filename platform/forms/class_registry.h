// SPDX-License-Identifier: MIT
#pragma once
// The control classes a form description may create, by class name.

#include "components/control.h"

#include <memory>
#include <string_view>

// A new control of the class, or null when no class of that name is registered.
std::unique_ptr<TControl> CreateControl(std::string_view ClassName);
