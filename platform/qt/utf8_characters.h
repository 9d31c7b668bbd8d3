// SPDX-License-Identifier: MIT
#pragma once
// The character encoding Qt wants before it starts.

// Where the environment's locale encodes characters otherwise than in UTF-8 (a bare environment's
// "C", say), sets the environment so that Qt finds its characters in UTF-8: LC_CTYPE the same
// locale in UTF-8, or "C.UTF-8" where that does not exist. Qt would make the same switch itself,
// and say so in four lines at every start. The other categories keep what they were: messages,
// numbers and times read as before. Changes nothing where the encoding is UTF-8 already, and
// leaves the process's own locale as it was.
void ChooseUtf8Characters();
