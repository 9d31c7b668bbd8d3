// SPDX-License-Identifier: MIT
// A handler's error on a real window: the error box is a real modal QMessageBox, which the test
// finds and dismisses as a person would; then the program carries on.

#include "arithmetic/float_env.h"
#include "components/image.h"
#include "figure/triangle_figure.h"
#include "graphics/stretch.h"
#include "usercoords/usercoords.h"
#include "window/window_test.h"

#include <cfenv>
#include <functional>
#include <limits>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A green window whose image handler draws a red square, then maps onto a user window of no
// width.
class TErrorForm : public TForm {
public:
    std::string ClassName() const override { return "TErrorForm"; }
    std::string_view FormResource() const override
    {
        return "ErrorForm : TErrorForm {\n"
               "    Left = 10\n"
               "    Top = 20\n"
               "    Width = 120\n"
               "    Height = 90\n"
               "    Caption = \"Errors\"\n"
               "    Color = clGreen\n"
               "    Image1 : TImage {\n"
               "        Width = 120\n"
               "        Height = 90\n"
               "        Align = alClient\n"
               "        Stretch = True\n"
               "        OnClick = Fail\n"
               "    }\n"
               "}\n";
    }
    std::string FormResourceName() const override { return "error_form.form"; }
    TPublishedMembers Published() override
    {
        TPublishedMembers Members;
        Members.Fields["Image1"] = [this](TComponent& Component) {
            Image1 = dynamic_cast<TImage*>(&Component);
            return Image1 != nullptr;
        };
        Members.Methods["Fail"] = [this](TObject*) { Fail(); };
        return Members;
    }

    void Fail()
    {
        ++Runs;
        TCanvas& Canvas = Image1->Canvas();
        Canvas.Pen.Color = clRed;
        Canvas.Brush.Color = clRed;
        Canvas.Rectangle(10, 10, 30, 30);
        Fault();
    }

    TImage* Image1 = nullptr;
    int Runs = 0;
    std::function<void()> Fault = [this] { usercoords::SetUserWindow(*Image1, 5, 5, 0, 1); };
};

// A window whose OnCreate writes a greeting and then fails.
class TStartupErrorForm : public TErrorForm {
public:
    std::string ClassName() const override { return "TStartupErrorForm"; }
    std::string_view FormResource() const override
    {
        return "StartupErrorForm : TStartupErrorForm {\n"
               "    Width = 120\n"
               "    Height = 90\n"
               "    Caption = \"Start-up error\"\n"
               "    OnCreate = Greet\n"
               "    Image1 : TImage {\n"
               "        Width = 120\n"
               "        Height = 90\n"
               "        Align = alClient\n"
               "    }\n"
               "}\n";
    }
    TPublishedMembers Published() override
    {
        TPublishedMembers Members = TErrorForm::Published();
        Members.Methods["Greet"] = [this](TObject*) {
            Image1->Canvas().TextOut(5, 5, "Hi");
            usercoords::SetUserWindow(*Image1, 1, 1, 0, 1);
        };
        return Members;
    }
};

// The lines of Text that begin with the application's title and a colon.
std::vector<std::string> LinesUnderTheTitle(const std::string& Text)
{
    std::vector<std::string> Lines;
    std::istringstream Stream(Text);
    for (std::string Line; std::getline(Stream, Line);)
        if (Line.starts_with("pixland: ")) Lines.push_back(Line);
    return Lines;
}

class ErrorBox : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        App.CreateForm(Form);
        Driver.Show(*Form);
    }

    TErrorForm* Form = nullptr;
    TBoxWatcher Person;
    std::vector<TSeenBox>& Seen = Person.Seen;
};

TEST_F(ErrorBox, ShowsTheErrorUnderTheTitleAndTheProgramCarriesOn)
{
    // Until its first drawing the image has no picture and shows the form's colour.
    ASSERT_EQ(Form->Image1->Picture(), nullptr);
    const TBitmap Before = Driver.View(*Form);
    ASSERT_GT(Before.Width(), 0);
    EXPECT_EQ(CountColour(Before, clGreen), Before.Width() * Before.Height());

    testing::internal::CaptureStderr();
    Driver.Click(*Form->Image1);
    // The toolkit may add lines of its own (the offscreen platform does).
    EXPECT_EQ(LinesUnderTheTitle(testing::internal::GetCapturedStderr()),
              std::vector<std::string>{"pixland: Floating point division by zero."})
        << "the box's text, under the title, where a terminal or the journal has it";
    ASSERT_EQ(Seen.size(), 1u) << "the click returns only once the box is dismissed";
    EXPECT_EQ(Seen[0].Caption, "pixland") << "the application's title";
    EXPECT_EQ(Seen[0].Text, "Floating point division by zero.");
    EXPECT_EQ(Seen[0].Icon, QMessageBox::Critical);
    EXPECT_EQ(Seen[0].Buttons, QMessageBox::Ok);
    EXPECT_EQ(Seen[0].Format, Qt::PlainText) << "a message is never taken for markup";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(FloatEnvironmentIsSet());

    // What the handler drew before the error stays, and shows.
    const TBitmap& Picture = *Form->Image1->Picture();
    EXPECT_EQ(Picture.ColorAt(20, 20), clRed);
    EXPECT_EQ(Picture.ColorAt(40, 40), clWhite);
    EXPECT_EQ(Driver.View(*Form), Picture);

    // The next click runs the handler again.
    Driver.Click(*Form->Image1);
    EXPECT_EQ(Form->Runs, 2);
    EXPECT_EQ(Seen.size(), 2u);
}

// Each arithmetic error of the mapping, raised in a handler after it has drawn and after it has
// left the floating-point unit in another rounding mode.
TEST_F(ErrorBox, EveryMappingErrorIsReportedAndTheNextClickDrawsTheFigure)
{
    const struct {
        const char* Name;
        std::function<void(TImage&)> Fault;
        const char* Text;
    } Cases[] = {
        {"equal bounds", [](TImage& Image) { usercoords::SetUserWindow(Image, 5, 5, 0, 1); },
         "Floating point division by zero."},
        {"equal bounds, no width",
         [](TImage&) {
             TImage Empty;
             usercoords::SetUserWindow(Empty, 5, 5, 0, 1);
         },
         "Invalid floating point operation."},
        {"column beyond 32 bits",
         [](TImage& Image) {
             usercoords::SetUserWindow(Image, -40, 70, -30, 80);
             usercoords::UserToScreenX(1e12);
         },
         "Invalid floating point operation."},
        {"scale beyond a double",
         [](TImage& Image) { usercoords::SetUserWindow(Image, 0, std::numeric_limits<double>::denorm_min(), 0, 1); },
         "Floating point overflow."},
        {"six-byte overflow", [](TImage&) { Real6 Huge(1e39); }, "Floating point overflow."},
    };
    for (const auto& Case : Cases) {
        Seen.clear();
        Form->Fault = [this, &Case] {
            std::fesetround(FE_UPWARD);
            Case.Fault(*Form->Image1);
        };
        Driver.Click(*Form->Image1);
        ASSERT_EQ(Seen.size(), 1u) << Case.Name;
        EXPECT_EQ(Seen[0].Text, Case.Text) << Case.Name;
        EXPECT_TRUE(FloatEnvironmentIsSet()) << Case.Name;
        EXPECT_EQ(Form->Image1->Picture()->ColorAt(20, 20), clRed) << Case.Name << ": what was drawn stays";

        // The next click draws the figure exactly as a window of that size without errors would.
        Form->Fault = [this] { figure::Triangle(*Form, *Form->Image1); };
        Driver.Click(*Form->Image1);
        EXPECT_EQ(Seen.size(), 1u) << Case.Name;
        TForm Clean;
        TImage CleanImage;
        CleanImage.Align = alClient;
        Clean.InsertControl(CleanImage);
        Clean.SetClientSize(Form->ClientWidth(), Form->ClientHeight());
        figure::Triangle(Clean, CleanImage);
        EXPECT_EQ(*Form->Image1->Picture(), *CleanImage.Picture()) << Case.Name;
    }
}

class StartupError : public ErrorBox {
protected:
    void SetUp() override { WindowTest::SetUp(); }
};

TEST_F(StartupError, IsReportedAndTheWindowStillShows)
{
    TStartupErrorForm* Startup = nullptr;
    App.CreateForm(Startup);
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0].Text, "Floating point division by zero.");
    EXPECT_EQ(App.MainForm(), Startup);

    Driver.Show(*Startup);
    EXPECT_TRUE(WindowSystem.FormWindow(*Startup).isVisible());
    const TBitmap View = Driver.View(*Startup);
    EXPECT_EQ(View, Stretched(*Startup->Image1->Picture(), View.Width(), View.Height()));
    EXPECT_GT(CountColour(View, clBlack), 0) << "the greeting written before the error shows";
}

} // namespace
