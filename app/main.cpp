// The program: one window that greets the user and draws the figure on every click.

#include "application/application.h"
#include "app/main_window.h"

int main()
{
    Application->Initialize();
    Application->CreateForm(Draw2D);
    Application->Run();
    return 0;
}
