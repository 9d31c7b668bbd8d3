#pragma once
// The program's named resources: data such as its icon, embedded at build time and registered by
// name before main runs, so that the platform can find them without knowing the program.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Makes Data (which must live as long as the program) known under Name, replacing an earlier
// resource of that name.
void RegisterResource(std::string Name, std::string_view Data);

// The data registered under Name, or nothing.
std::optional<std::string_view> FindResource(std::string_view Name);

// Registers a resource when it is constructed: a namespace-scope constant of this type in the
// program's own translation unit registers the resource before main runs.
struct TResourceRegistrar {
    TResourceRegistrar(std::string Name, std::string_view Data) { RegisterResource(std::move(Name), Data); }
};
