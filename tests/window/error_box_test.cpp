// A handler's error on a real window: the error box is a real modal QMessageBox, which the test
// finds and dismisses as a person would; then the program carries on.

#include "float_env.h"
#include "image.h"
#include "usercoords.h"
#include "window_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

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
        usercoords::SetUserWindow(*Image1, 5, 5, 0, 1);
    }

    TImage* Image1 = nullptr;
    int Runs = 0;
};

// What a person saw in an error box before pressing its OK button.
struct TSeenBox {
    std::string Caption;
    std::string Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    Qt::TextFormat Format = Qt::AutoText;
};

class ErrorBox : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        App.CreateForm(Form);
        Driver.Show(*Form);
        // Stands in for the person: whenever a modal box is up, notes what it shows and presses OK.
        QObject::connect(&Person, &QTimer::timeout, [this] {
            auto* const Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!Box) return;
            Seen.push_back({Box->windowTitle().toStdString(), Box->text().toStdString(), Box->icon(),
                            Box->standardButtons(), Box->textFormat()});
            QAbstractButton* const Ok = Box->button(QMessageBox::Ok);
            if (Ok)
                QTest::mouseClick(Ok, Qt::LeftButton);
            else
                Box->reject();
        });
        Person.start(10);
    }

    TErrorForm* Form = nullptr;
    QTimer Person;
    std::vector<TSeenBox> Seen;
};

TEST_F(ErrorBox, ShowsTheErrorUnderTheTitleAndTheProgramCarriesOn)
{
    // Until its first drawing the image has no picture and shows the form's colour.
    ASSERT_EQ(Form->Image1->Picture(), nullptr);
    const TBitmap Before = Driver.View(*Form);
    ASSERT_GT(Before.Width(), 0);
    EXPECT_EQ(CountColour(Before, clGreen), Before.Width() * Before.Height());

    Driver.Click(*Form->Image1);
    ASSERT_EQ(Seen.size(), 1u) << "the click returns only once the box is dismissed";
    EXPECT_EQ(Seen[0].Caption, "triangle") << "the application's title";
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

} // namespace
