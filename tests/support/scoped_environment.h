// SPDX-License-Identifier: MIT
#pragma once
// An environment variable set, or unset, for a test's time: what was there before comes back when
// it goes.

#include <cstdlib>
#include <optional>
#include <string>

class TScopedEnvironment {
public:
    // Value absent: the variable is unset meanwhile.
    TScopedEnvironment(const char* Name, const std::optional<std::string>& Value) : FName(Name)
    {
        if (const char* const Old = std::getenv(Name)) FOld = Old;
        Value ? ::setenv(Name, Value->c_str(), 1) : ::unsetenv(Name);
    }
    ~TScopedEnvironment() { FOld ? ::setenv(FName, FOld->c_str(), 1) : ::unsetenv(FName); }
    TScopedEnvironment(const TScopedEnvironment&) = delete;
    TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;

private:
    const char* FName;
    std::optional<std::string> FOld;
};
