// SPDX-License-Identifier: MIT
#include "app/program_resources.h"

#include "app/main_icon_resource.h"
#include "system/resources.h"

#include <string>

// Makes the embedded icon available under its name, copied into a string.
void RegisterProgramResources()
{
    RegisterResource(std::string(MainIconName), MainIconResource);
}
