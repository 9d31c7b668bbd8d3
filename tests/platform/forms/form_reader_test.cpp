// SPDX-License-Identifier: MIT
#include "forms/form_reader.h"

#include "components/image.h"
#include "system/exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how ReadForm turns a text description into a live form, and which errors it raises for
// bad text. TTestForm supplies the names a description may refer to: its callbacks bind child
// objects to pointers and count events. One test compares a form with GoodForm, one builds text
// right at the size limits, one runs a table of faulty texts against the start of their messages,
// and the last cuts GoodForm short at successive lengths. Wrap, Images and Nested build text whose
// line numbers can be worked out by hand, and the expected messages depend on that layout.
class TTestForm : public TForm {
public:
    std::string ClassName() const override { return "TTestForm"; }
    // The lambdas capture this, so the returned tables must not be used once the form is gone. A
    // handler name missing from Methods makes the read fail, as "Clik" does below, while a child
    // without an entry in Fields, such as Image2, is still created.
    TPublishedMembers Published() override
    {
        TPublishedMembers Members;
        Members.Fields["Image1"] = [this](TComponent& Component) {
            Image1 = dynamic_cast<TImage*>(&Component);
            return Image1 != nullptr;
        };
        Members.Fields["Dialog1"] = [this](TComponent& Component) {
            // The cast is the type check: for "Dialog1 : TImage" it gives null, the lambda returns
            // false, and the read ends with the "cannot hold" error.
            Dialog1 = dynamic_cast<TForm*>(&Component);
            return Dialog1 != nullptr;
        };
        Members.Methods["Created"] = [this](TObject* Sender) {
            ++CreateCalls;
            LastSender = Sender;
        };
        // GoodForm binds this one handler to both the form and Image1, so LastSender is what tells
        // the two sources apart.
        Members.Methods["Clicked"] = [this](TObject* Sender) {
            ++ClickCalls;
            LastSender = Sender;
        };
        return Members;
    }

    TImage* Image1 = nullptr;
    TForm* Dialog1 = nullptr;
    int CreateCalls = 0;
    int ClickCalls = 0;
    TObject* LastSender = nullptr;
};

// The layout varies on purpose: a blank line, an indented comment, one CRLF ending, a tab indent,
// and "=", ":" and "{" without spaces around them must all be accepted. Properties stand before
// the children, since a property after a child object is an error.
const std::string GoodForm = "# The test window.\n"
                             "Draw2D : TTestForm {\n"
                             "    Left = 167\n"
                             "    Top = -44\n"
                             "    Width = 278\n"
                             "    Height = 302\n"
                             "\n"
                             "  # indented comment\n"
                             "    ClientWidth = 270\n"
                             "    ClientHeight = 275\n"
                             "    Caption = \"Tri \\\"angle\\\" \\\\ \xC3\xA9 \"\r\n"
                             "    Color = clWhite\n"
                             "    Font.Charset = ANSI_CHARSET\n"
                             "    Font.Color = 255\n"
                             "    Font.Height = -10\n"
                             "    Font.Name = \"Serif\"\n"
                             "    Font.Style = [fsBold, fsStrikeOut]\n"
                             "    Scaled = False\n"
                             "    PixelsPerInch = 120\n"
                             "    TextHeight = 16\n"
                             "\tOnCreate=Created\n"
                             "    OnClick = Clicked\n"
                             "    Image1 : TImage {\n"
                             "        Left = 3\n"
                             "        Top = 4\n"
                             "        Width = 50\n"
                             "        Height = 60\n"
                             "        Align = alClient\n"
                             "        Stretch = True\n"
                             "        AutoSize = True\n"
                             "        Center = True\n"
                             "        Transparent = True\n"
                             "        OnClick = Clicked\n"
                             "    }\n"
                             "    Image2:TImage{\n"
                             "    }\n"
                             "}\n";

TEST(FormReader, ReadsEveryPropertyChildAndHandler)
{
    TTestForm Form;
    ReadForm(Form, GoodForm, "test.form");

    EXPECT_EQ(Form.Name(), "Draw2D");
    EXPECT_EQ(Form.Left(), 167);
    EXPECT_EQ(Form.Top(), -44);
    EXPECT_EQ(Form.Width(), 278);
    EXPECT_EQ(Form.Height(), 302);
    EXPECT_EQ(Form.ClientWidth(), 270);
    EXPECT_EQ(Form.ClientHeight(), 275);
    // The two escapes are decoded, the two UTF-8 bytes of the accented letter pass through
    // unchanged, the space before the closing quote is kept, and the carriage return after it is
    // not part of the value.
    EXPECT_EQ(Form.Caption, "Tri \"angle\" \\ \xC3\xA9 ");
    EXPECT_EQ(Form.Color, clWhite);
    EXPECT_EQ(Form.Font.Charset, ANSI_CHARSET);
    // The text gives the number 255, which is 0x0000FF; red sits in the low byte, so this equals
    // clRed.
    EXPECT_EQ(Form.Font.Color, clRed);
    EXPECT_EQ(Form.Font.Height, -10);
    EXPECT_EQ(Form.Font.Name, "Serif");
    EXPECT_EQ(Form.Font.Style, (TFontStyles{.Bold = true, .StrikeOut = true}));
    EXPECT_FALSE(Form.Scaled);
    EXPECT_EQ(Form.PixelsPerInch, 120);
    EXPECT_EQ(Form.TextHeight, 16);

    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(Form.Image1, nullptr);
    TImage& Image = *Form.Image1;
    EXPECT_EQ(Image.Name(), "Image1");
    EXPECT_EQ(Image.Owner(), &Form);
    ASSERT_EQ(Form.ComponentCount(), 2);
    EXPECT_EQ(&Form.Components(0), &Image);
    EXPECT_EQ(Form.Components(1).Name(), "Image2");
    EXPECT_EQ(Form.Components(1).ClassName(), "TImage");
    ASSERT_EQ(Form.ControlCount(), 2);
    EXPECT_EQ(&Form.Controls(0), &Image);
    EXPECT_EQ(&Form.Controls(1), &Form.Components(1));
    EXPECT_EQ(Form.Dialog1, nullptr);
    // The client size came before the image, so its own bounds stand until the next realign.
    EXPECT_EQ(Image.Left(), 3);
    EXPECT_EQ(Image.Top(), 4);
    EXPECT_EQ(Image.Width(), 50);
    EXPECT_EQ(Image.Height(), 60);
    EXPECT_EQ(Image.Align, alClient);
    EXPECT_TRUE(Image.Stretch);
    EXPECT_TRUE(Image.AutoSize);
    EXPECT_TRUE(Image.Center);
    EXPECT_TRUE(Image.Transparent);

    // The count is exactly 1 after this call, so reading the description must only attach the
    // handler and not run it.
    Form.DoCreate();
    EXPECT_EQ(Form.CreateCalls, 1);
    EXPECT_EQ(Form.ClickCalls, 0);
    EXPECT_EQ(Form.LastSender, &Form);
    Image.Click();
    EXPECT_EQ(Form.CreateCalls, 1);
    EXPECT_EQ(Form.ClickCalls, 1);
    EXPECT_EQ(Form.LastSender, &Image);
    Form.Click();
    EXPECT_EQ(Form.ClickCalls, 2);
    // Image2 has an empty body, so it must not pick up the handler of its sibling or of the form.
    EXPECT_FALSE(Form.Controls(1).OnClick);
}

std::string Wrap(const std::string& Body)
{
    return "Draw2D : TTestForm {\n" + Body + "}\n";
}

std::string Images(int Count)
{
    std::string Text;
    for (int I = 0; I < Count; ++I)
        Text += "  I" + std::to_string(I) + " : TImage {\n  }\n";
    return Text;
}

std::string Nested(int Depth)
{
    // The form is level 1, and level L opens on line L because each opening takes one line. Depth
    // closing braces follow, so the text is balanced at any depth from 1 up.
    std::string Text = "Draw2D : TTestForm {\n";
    for (int Level = 2; Level <= Depth; ++Level)
        Text += "O" + std::to_string(Level) + " : TImage {\n";
    for (int Level = 1; Level <= Depth; ++Level)
        Text += "}\n";
    return Text;
}

// Every limit at its largest allowed value at once.
TEST(FormReader, AcceptsInputAtEveryLimit)
{
    const std::string LongName(64, 'N');
    // The two escaped backslashes in the text decode to one character, so the caption is 1023 + 1
    // = 1024 bytes while its source is 1025: the limit applies to the decoded string. Objects come
    // to 1 form + 1 long-named image + 254 more = 256.
    std::string Text = Wrap("Caption = \"" + std::string(1023, 'c') + "\\\\\"\n" + "  " + LongName +
                            " : TImage {\n    Stretch = True\n  }\n" + Images(254));
    // The 2 stands for the "#" and the newline, so the comment line fills the text to exactly
    // 65536 bytes.
    Text += "#" + std::string(65536 - Text.size() - 2, '-') + "\n";
    ASSERT_EQ(Text.size(), 65536u);

    TTestForm Form;
    ReadForm(Form, Text, "test.form");
    EXPECT_EQ(Form.Caption, std::string(1023, 'c') + "\\");
    ASSERT_EQ(Form.ControlCount(), 255);
    EXPECT_EQ(Form.Controls(0).Name(), LongName);
    // The long-named image takes index 0, which shifts I0 to 1 and I253 to 254.
    EXPECT_EQ(Form.Controls(254).Name(), "I253");
}

TEST(FormReader, ReportsEveryProblemOnOneLine)
{
    // Expected is only the beginning of the message, so some entries stop in the middle of a
    // sentence. Text is a std::string so that it can hold a zero byte; that entry passes its
    // length of 11 explicitly, as a plain literal would end at the zero.
    struct TCase {
        std::string Text;
        std::string Expected;
    };
    const std::vector<TCase> Cases = {
        // Structure.
        {"", "test.form:1: empty description"},
        {"# only a comment\n\n", "test.form:2: empty description"},
        {"Left = 1\n", "test.form:1: Left: property outside any object"},
        {"}\n", "test.form:1: \"}\" without an open object"},
        {"Draw2D : TTestForm {\n  Left = 1\n\n",
         "test.form:3: Draw2D: missing \"}\" closing the object opened on line 1"},
        {Wrap("") + "B : TTestForm {\n}\n", "test.form:3: second top-level object"},
        {Wrap("") + "  Left = 1\n", "test.form:3: text after the last \"}\""},
        {Wrap("  } extra\n"), "test.form:2: Draw2D: unexpected \"e\" after \"}\""},
        {Wrap("  Left 5\n"), "test.form:2: Draw2D.Left: expected \"=\" or \":\" after the name, found \"5\""},
        {Wrap("  Left =\n"), "test.form:2: Draw2D.Left: missing value"},
        {Wrap("  Left = 5 6\n"), "test.form:2: Draw2D.Left: unexpected \"6\" after the value"},
        {Wrap("  %Left = 5\n"), "test.form:2: Draw2D: expected a name, found \"%\""},
        {Wrap("  Image1 : TImage\n  }\n"), "test.form:2: Image1 : TImage: expected \"{\" after the class name"},
        {Wrap("  Font.Box : TImage {\n  }\n"), "test.form:2: Font.Box: an object name cannot contain \".\""},
        {Wrap("  Image1 : TImage {\n  }\n  Left = 1\n"), "test.form:4: Draw2D.Left: property after a child object"},
        {Wrap(std::string("  Left = \0\n", 11)), "test.form:2: Draw2D.Left: expected a value, found byte 0x00"},
        // Values.
        {Wrap("  Caption = \"abc\n"), "test.form:2: Draw2D.Caption: unterminated string"},
        {Wrap("  Caption = \"a\\n\"\n"), "test.form:2: Draw2D.Caption: unknown escape in string"},
        {Wrap("  Caption = \"a\tb\"\n"), "test.form:2: Draw2D.Caption: control character (byte 0x09) in string"},
        {Wrap("  Caption = \"\xED\xA0\x80\"\n"), "test.form:2: Draw2D.Caption: string is not valid UTF-8"},
        {Wrap("  Caption = 5\n"), "test.form:2: Draw2D.Caption: 5 is not a string"},
        {Wrap("  Left = 2147483648\n"), "test.form:2: Draw2D.Left: 2147483648 is outside the 32-bit integer range"},
        {Wrap("  Left = 99999999999999999999999999\n"), "test.form:2: Draw2D.Left: 99999999999999999999999999 is "},
        {Wrap("  Left = -\n"), "test.form:2: Draw2D.Left: expected digits after \"-\""},
        {Wrap("  Width = -1\n"), "test.form:2: Draw2D.Width: -1 is not between 0 and 32767"},
        {Wrap("  Scaled = Maybe\n"), "test.form:2: Draw2D.Scaled: \"Maybe\" is not a boolean"},
        {Wrap("  Color = clPink\n"), "test.form:2: Draw2D.Color: \"clPink\" is not a colour"},
        {Wrap("  Color = 16777216\n"), "test.form:2: Draw2D.Color: 16777216 is not a colour"},
        {Wrap("  Font.Style = [fsBold, fsHeavy]\n"), "test.form:2: Draw2D.Font.Style: \"fsHeavy\" is not a font style"},
        {Wrap("  Font.Style = [fsBold fsItalic]\n"),
         "test.form:2: Draw2D.Font.Style: expected \",\" or \"]\" in the set"},
        {Wrap("  Font.Charset = OEM_CHARSET\n"),
         "test.form:2: Draw2D.Font.Charset: \"OEM_CHARSET\" is not a character"},
        {Wrap("  Image1 : TImage {\n    Align = alTop\n  }\n"),
         "test.form:3: Image1.Align: \"alTop\" is not an alignment"},
        {Wrap("  OnCreate = Clik\n"), "test.form:2: Draw2D.OnCreate: no handler named \"Clik\""},
        {Wrap("  OnClick = \"Clicked\"\n"), "test.form:2: Draw2D.OnClick: \"Clicked\" is not a handler name"},
        // Classes, names and properties.
        {Wrap("  Colour = clRed\n"), "test.form:2: Draw2D.Colour: unknown property"},
        {Wrap("  Stretch = True\n"), "test.form:2: Draw2D.Stretch: unknown property"},
        {Wrap("  Image1 : TImage {\n    Caption = \"x\"\n  }\n"), "test.form:3: Image1.Caption: unknown property"},
        {"Draw2D : TDraw2D {\n}\n", "test.form:1: Draw2D : TDraw2D: class differs from the form's class TTestForm"},
        {Wrap("  Image1 : TPicture {\n  }\n"), "test.form:2: Image1 : TPicture: unknown class"},
        {Wrap("  Image1 : TImage {\n  }\n  Image1 : TImage {\n  }\n"),
         "test.form:4: Image1 : TImage: duplicate object"},
        {Wrap("  Draw2D : TImage {\n  }\n"), "test.form:2: Draw2D : TImage: duplicate object name"},
        {Wrap("  Dialog1 : TImage {\n  }\n"), "test.form:2: Dialog1 : TImage: the form's field Dialog1 cannot hold"},
        {Nested(8), "test.form:3: O3 : TImage: only the form holds controls"},
        // Limits.
        {Wrap("  " + std::string(65, 'L') + " = 1\n"), "test.form:2: Draw2D: name \"LLLL"},
        {Wrap("  Caption = \"" + std::string(1025, 'c') + "\"\n"), "test.form:2: Draw2D.Caption: string longer than"},
        {Nested(9), "test.form:9: O9 : TImage: objects nested deeper than 8 levels"},
        {Wrap(Images(256)), "test.form:512: I255 : TImage: more than 256 objects"},
        {Wrap(std::string(6000, '\n')) + std::string(60000, '#'), "test.form:6003: description longer than 65536"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Expected);
        // A new form for each case, so that objects or values left by a failed read cannot affect
        // the next one.
        TTestForm Form;
        try {
            ReadForm(Form, Case.Text, "test.form");
            ADD_FAILURE() << "read without an error";
        } catch (const EReadError& Error) {
            const std::string Message = Error.Message();
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            EXPECT_EQ(Message.rfind(Case.Expected, 0), 0u) << Message;
            // Messages quote pieces of the input, and the whole must still fit on one line.
            EXPECT_EQ(Message.find('\n'), std::string::npos) << Message;
        }
    }
}

// A description cut off anywhere is an EReadError, never another failure.
TEST(FormReader, EveryTruncationFailsCleanly)
{
    // The longest cut drops the closing brace and the final newline. Dropping the newline alone
    // would leave every object closed, so that length is left out.
    for (std::size_t Length = 0; Length + 1 < GoodForm.size(); ++Length) {
        TTestForm Form;
        // The view ends in the middle of a longer string with no zero byte at the cut, so the
        // reader has to go by its length. Cuts also fall inside quotes, escapes and the two-byte
        // letter.
        EXPECT_THROW(ReadForm(Form, std::string_view(GoodForm).substr(0, Length), "test.form"), EReadError) << Length;
    }
}

} // namespace
