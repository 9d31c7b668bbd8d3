// SPDX-License-Identifier: MIT
#pragma once
// Standard input, output and error taken before anything else opens a file.

// Makes sure that standard input, output and error are open descriptors, so that no file or
// connection the program opens later (the X server's, a file it writes) becomes one of them and
// receives what is meant for them. A closed one is replaced by /dev/null opened for reading only:
// a write to it then fails as it would have on the closed descriptor ("Bad file descriptor"). Call
// first thing in main, before anything can open a file.
void KeepStandardDescriptorsTaken();
