// SPDX-License-Identifier: MIT
#pragma once
// Unicode's simple case mapping to lower case: one code point to one, the same in every locale
// (no Turkish dotless i, no final sigma), from the Unicode Character Database
// (unicode_case_table.inc, made by scripts/lowercase_table.py).

// The simple lowercase mapping of CodePoint; CodePoint itself when it has none.
char32_t SimpleLowercase(char32_t CodePoint);
