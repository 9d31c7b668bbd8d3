// SPDX-License-Identifier: MIT
#include "arithmetic/float_env.h"

#include <gtest/gtest.h>

// Sets the floating-point environment before GoogleTest reads its flags and runs the tests.
int main(int argc, char** argv)
{
    SetFloatEnvironment();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
