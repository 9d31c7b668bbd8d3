#include "application/application.h"

#include "arithmetic/float_env.h"
#include "forms/form_reader.h"

#include <cctype>
#include <cstdlib>
#include <iostream>

std::string ApplicationTitle(std::string_view ExeName)
{
    const auto Slash = ExeName.find_last_of('/');
    std::string_view Name = Slash == std::string_view::npos ? ExeName : ExeName.substr(Slash + 1);
    Name = Name.substr(0, Name.find('.'));
    std::string Title(Name);
    for (std::size_t I = 1; I < Title.size(); ++I)
        Title[I] = static_cast<char>(std::tolower(static_cast<unsigned char>(Title[I])));
    return Title;
}

std::string ErrorBoxText(std::string_view Message)
{
    std::string Text(Message);
    if (!Text.empty() && static_cast<unsigned char>(Text.back()) > '.') Text += '.';
    return Text;
}

TApplication::TApplication(TWindowSystem& WindowSystem, std::string ExeName)
    : FWindowSystem(WindowSystem), FExeName(std::move(ExeName))
{
}

void TApplication::Initialize()
{
    SetFloatEnvironment();
    FWindowSystem.Initialize();
}

void TApplication::LoadForm(TForm& Form)
{
    try {
        ReadForm(Form, Form.FormResource(), Form.FormResourceName());
    } catch (const EReadError& Error) {
        std::cerr << Title() << ": " << Error.Message() << '\n';
        ShowException(Error);
        FStartupFailed = true;
        return;
    }
    HandleEvent(Form.OnCreate, &Form);
    FWindowSystem.CreateWindow(Form);
    if (!FMainForm) FMainForm = &Form;
}

void TApplication::Run()
{
    if (FMainForm && !FStartupFailed) FWindowSystem.Run(*FMainForm);
    FMainForm = nullptr;
    DestroyComponents();
    FWindowSystem.Shutdown();
    if (FStartupFailed) std::exit(EXIT_FAILURE);
}

void TApplication::HandleEvent(const TNotifyEvent& Handler, TObject* Sender)
{
    if (!Handler) return;
    try {
        Handler(Sender);
    } catch (const Exception& Error) {
        ShowException(Error);
    }
}

void TApplication::ShowException(const Exception& Error)
{
    SetFloatEnvironment();
    FWindowSystem.ShowErrorBox(Title(), ErrorBoxText(Error.Message()));
}

std::string TApplication::Title() const
{
    return ApplicationTitle(FExeName);
}
