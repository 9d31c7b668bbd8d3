// SPDX-License-Identifier: MIT
#include "arithmetic/float_env.h"

void SetFloatEnvironment()
{
    extended_arithmetic::SetEnvironment();
}

bool FloatEnvironmentIsSet()
{
    return extended_arithmetic::EnvironmentIsSet();
}
