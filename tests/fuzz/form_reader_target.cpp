// SPDX-License-Identifier: MIT
// Fuzzes the form-description reader: whatever the text, reading it either loads the form or
// fails with an EReadError whose one-line message starts "SourceName:Line: " with a line of the
// text. Any other exception, or a crash, is a fault.

#include "fuzz/fuzz_target.h"

#include "arithmetic/float_env.h"
#include "components/form.h"
#include "components/image.h"
#include "forms/form_reader.h"
#include "system/exceptions.h"
#include "system/utf8.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view SourceName = "fuzz.form";

// A form class with the program window's published members, so the real description loads.
class TFuzzForm : public TForm {
public:
    std::string ClassName() const override { return "TDraw2D"; }
    TPublishedMembers Published() override
    {
        TPublishedMembers Members;
        Members.Fields["Image1"] = [this](TComponent& Component) {
            Image1 = dynamic_cast<TImage*>(&Component);
            return Image1 != nullptr;
        };
        Members.Methods["Click"] = [](TObject*) {};
        Members.Methods["Triangle"] = [](TObject*) {};
        return Members;
    }

    TImage* Image1 = nullptr;
};

void CheckMessage(const std::string& Message, std::string_view Text)
{
    const auto Fail = [&](const std::string& What) { FuzzFailure("EReadError \"" + Message + "\": " + What); };
    const std::string Prefix = std::string(SourceName) + ":";
    if (Message.rfind(Prefix, 0) != 0) Fail("does not start with the source name");
    std::size_t Pos = Prefix.size();
    long long Line = 0;
    while (Pos < Message.size() && Message[Pos] >= '0' && Message[Pos] <= '9' && Line <= 1'000'000'000)
        Line = Line * 10 + (Message[Pos++] - '0');
    if (Pos == Prefix.size() || Message[Prefix.size()] == '0') Fail("no line number after the source name");
    if (Message.compare(Pos, 2, ": ") != 0) Fail("no \": \" after the line number");
    // The last line may lack its newline; an empty text still has line 1.
    const long long Lines = std::count(Text.begin(), Text.end(), '\n') + 1;
    if (Line > Lines) Fail("line " + std::to_string(Line) + " beyond the text's " + std::to_string(Lines));
    if (Message.size() == Pos + 2) Fail("says nothing after the line");
    if (Message.find_first_of("\r\n") != std::string::npos) Fail("spans more than one line");
    if (!IsValidUtf8(Message)) Fail("is not valid UTF-8");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetFloatEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    TFuzzForm Form;
    try {
        ReadForm(Form, Text, SourceName);
    } catch (const EReadError& Error) {
        CheckMessage(Error.Message(), Text);
        return 0;
    } catch (const std::exception& Error) {
        FuzzFailure(std::string("not an EReadError: ") + Error.what());
    }
    // Loaded: the form took a name, and every control it created is owned, placed and named.
    if (Form.Name().empty()) FuzzFailure("a loaded form without a name");
    if (Form.ComponentCount() != Form.ControlCount()) FuzzFailure("created controls differ from placed ones");
    for (int I = 0; I < Form.ControlCount(); ++I)
        if (Form.Controls(I).Name().empty() || &Form.Controls(I) != &Form.Components(I))
            FuzzFailure("control " + std::to_string(I) + " unnamed or out of order");
    return 0;
}
