// SPDX-License-Identifier: MIT
#include "application/application.h"

#include "arithmetic/float_env.h"
#include "forms/form_reader.h"
#include "system/unicode_case.h"
#include "system/utf8.h"

#include <cstdlib>
#include <iostream>

std::string ApplicationTitle(std::string_view ExeName)
{
    const auto Slash = ExeName.find_last_of('/');
    std::string_view Name = Slash == std::string_view::npos ? ExeName : ExeName.substr(Slash + 1);
    // A '.' byte is never part of a longer UTF-8 sequence.
    Name = Name.substr(0, Name.find('.'));
    // The name's bytes are read as UTF-8 whatever the user's locale, and lower-cased by Unicode's
    // rule rather than the locale's.
    std::string Title;
    for (std::size_t Pos = 0; Pos < Name.size();) {
        const bool First = Pos == 0;
        const char32_t Character = NextCodePoint(Name, Pos);
        AppendUtf8(Title, First ? Character : SimpleLowercase(Character));
    }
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
    FWindowSystem.Initialize(*this);
}

void TApplication::LoadForm(TForm& Form)
{
    try {
        ReadForm(Form, Form.FormResource(), Form.FormResourceName());
    } catch (const EReadError& Error) {
        ShowException(Error);
        FStartupFailed = true;
        return;
    }
    HandleEvent(Form.OnCreate, &Form);
    FWindowSystem.CreateWindow(Form);
    if (!FMainForm) FMainForm = &Form;
}

int TApplication::Run()
{
    int ExitCode = EXIT_SUCCESS;
    if (FStartupFailed)
        ExitCode = EXIT_FAILURE;
    else if (FMainForm)
        ExitCode = FWindowSystem.Run(*FMainForm);
    FMainForm = nullptr;
    DestroyComponents();
    FWindowSystem.Shutdown();
    return ExitCode;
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
    const std::string Text = ErrorBoxText(Error.Message());
    // Written first: the box waits for a person, the line does not.
    WriteErrorLine(Text);
    FWindowSystem.ShowErrorBox(Title(), Text);
}

void TApplication::WriteErrorLine(const std::string& Text)
{
    // One write, so that the line is not interleaved with another writer's.
    std::cerr << Title() + ": " + Text + '\n' << std::flush;
}

std::string TApplication::Title() const
{
    return ApplicationTitle(FExeName);
}
