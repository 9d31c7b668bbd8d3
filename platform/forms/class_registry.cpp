// SPDX-License-Identifier: MIT
#include "forms/class_registry.h"

#include "components/image.h"

namespace {

// Maps class names to factory functions through a fixed table searched from the top. Names must
// match exactly, including case, and a new control class needs a row.
struct TControlClass {
    std::string_view Name;
    std::unique_ptr<TControl> (*Create)();
};

template <class T>
std::unique_ptr<TControl> Make()
{
    return std::make_unique<T>();
}

const TControlClass ControlClasses[] = {
    {"TImage", &Make<TImage>},
};

} // namespace

std::unique_ptr<TControl> CreateControl(std::string_view ClassName)
{
    for (const TControlClass& Class : ControlClasses)
        if (Class.Name == ClassName) return Class.Create();
    return nullptr;
}
