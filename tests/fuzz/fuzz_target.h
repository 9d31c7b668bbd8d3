// SPDX-License-Identifier: MIT
#pragma once
// The entry points of a fuzz target, as libFuzzer calls them and as the replay program does.
// A target aborts with a message on stderr when an input breaks one of its properties.

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);

// Reports a broken property and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] void FuzzFailure(const std::string& What);
