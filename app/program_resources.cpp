#include "program_resources.h"

#include "main_icon_resource.h"
#include "resources.h"

#include <string>

void RegisterProgramResources()
{
    RegisterResource(std::string(MainIconName), MainIconResource);
}
