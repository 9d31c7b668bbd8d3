// SPDX-License-Identifier: MIT
#include "system/resources.h"

#include <map>

namespace {

// Built on first use, so that registering needs no order of static initialisation.
std::map<std::string, std::string_view, std::less<>>& Resources()
{
    static std::map<std::string, std::string_view, std::less<>> Registry;
    return Registry;
}

} // namespace

void RegisterResource(std::string Name, std::string_view Data)
{
    Resources().insert_or_assign(std::move(Name), Data);
}

std::optional<std::string_view> FindResource(std::string_view Name)
{
    const auto& Registry = Resources();
    const auto Found = Registry.find(Name);
    if (Found == Registry.end()) return std::nullopt;
    return Found->second;
}
