// The program: one window that greets the user and draws the figure on every click.

#include "application.h"
#include "main_window.h"
#include "program_resources.h"

int main()
{
    RegisterProgramResources();
    Application->Initialize();
    Application->CreateForm(Draw2D);
    Application->Run();
    return 0;
}
