// SPDX-License-Identifier: MIT
#include "application/application.h"
#include "arithmetic/float_env.h"
#include "components/click_tracker.h"
#include "system/exceptions.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <clocale>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the whole table of names under each of four locales. The directory goes first, so the dot
// in "/a.b/" cuts nothing: "Prog.Name.x" is left, and its first dot leaves "Prog". A name that
// starts with a dot therefore gives an empty title. The first character keeps its case, so
// "tRIANGLE" becomes "triangle", not "Triangle".
TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstDotWithTheRestInLowerCaseInEveryLocale)
{
    const struct {
        const char* ExeName;
        const char* Title;
    } Cases[] = {
        {"/usr/bin/pixland", "pixland"},
        {"/x/TRIANGLE.EXE", "Triangle"}, // not "TrIangle", whatever the locale says of I
        {"/a.b/Prog.Name.x", "Prog"},
        {"noext", "noext"},
        {"dir/tRIANGLE", "triangle"},
        {"/usr/bin/.hidden", ""},
        {"/usr/bin/", ""},
        {"", ""},
        // UTF-8 names, lower-cased by Unicode's simple mapping.
        {"/x/A\u00C4\u00D6.exe", "A\u00E4\u00F6"},                                   // AÄÖ
        {"/x/\u03A3\u039F\u03A6\u0399\u0391.bin", "\u03A3\u03BF\u03C6\u03B9\u03B1"}, // ΣΟΦΙΑ: no final sigma
        {"/x/\u0130STANBUL", "\u0130stanbul"},                                       // the first stays as it is
        {"/x/\u041C\u0418\u0420", "\u041C\u0438\u0440"},                             // МИР
        {"/x/\U00010400\U00010400", "\U00010400\U00010428"},                         // four bytes each
        // Bytes that are no UTF-8, such as a Latin-1 name: each malformed sequence becomes U+FFFD.
        {"/x/TRI\xFFNGLE", "Tri\uFFFDngle"},
        {"/x/A\xC4\xD6", "A\uFFFD\uFFFD"},
        {"/x/\xC3", "\uFFFD"},
    };
    // Each locale that changed the old byte-wise rule: none, Unicode without Turkish, Turkish in
    // UTF-8 (I -> dotless i), Turkish in an 8-bit character set (I -> byte 0xFD).
    const std::string Before = std::setlocale(LC_ALL, nullptr);
    for (const char* Locale : {"C", "C.UTF-8", "tr_TR.UTF-8", "tr_TR.ISO-8859-9"}) {
        // A null result leaves the previous locale in force, so without this check the cases would
        // pass under the wrong one. The failure is not fatal: the remaining locales still run and
        // the old one is restored at the end.
        if (!std::setlocale(LC_ALL, Locale)) {
            ADD_FAILURE() << "the locale " << Locale << " is missing: the build makes it, found through LOCPATH";
            continue;
        }
        for (const auto& Case : Cases)
            EXPECT_EQ(ApplicationTitle(Case.ExeName), Case.Title) << Case.ExeName << " in " << Locale;
    }
    // The locale belongs to the whole process, so later tests would inherit the last one tried.
    // Before is a copy in a std::string because setlocale may overwrite the text it returned
    // earlier.
    std::setlocale(LC_ALL, Before.c_str());
}

// The last byte is compared with '.', 0x2E: "Path /" ends in 0x2F and gains a full stop, "A-" ends
// in 0x2D and does not. The "caf\xC3\xA9" case pins an unsigned comparison, since 0xA9 as a signed
// char is negative and would count as below the full stop. An empty message has no last byte and
// stays empty.
TEST(ErrorBoxText, AppendsAFullStopWhenTheLastCodeIsAboveTheFullStops)
{
    const struct {
        const char* Message;
        const char* Text;
    } Cases[] = {
        {"Floating point division by zero", "Floating point division by zero."},
        {"Out of memory.", "Out of memory."},
        {"Stop!", "Stop!"},             // '!' 0x21
        {"(see above)", "(see above)"}, // ')' 0x29
        {"A-", "A-"},                   // '-' 0x2D, just below '.'
        {"Path /", "Path /."},          // '/' 0x2F, just above '.'
        {"Value 7", "Value 7."},
        {"caf\xC3\xA9", "caf\xC3\xA9."}, // a byte above 0x7F counts as a large code
        {"", ""},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ErrorBoxText(Case.Message), Case.Text) << Case.Message;
}

// Replays scripted mouse events and counts the releases that the tracker reports as clicks. A
// double click gives 1, not 2, because its second press arrives as DoublePress and arms nothing.
// Events of another button leave a held left press alone, while a left release outside ends it.
TEST(ClickTracker, ALeftPressAndReleaseBothInsideClickOnce)
{
    struct TEvent {
        enum { Press, DoublePress, Release } Kind;
        TMouseButton Button;
        bool Inside;
    };
    constexpr TMouseButton L = TMouseButton::Left;
    const struct {
        const char* Name;
        std::vector<TEvent> Events;
        int Clicks;
    } Cases[] = {
        {"left click", {{TEvent::Press, L, true}, {TEvent::Release, L, true}}, 1},
        {"released outside", {{TEvent::Press, L, true}, {TEvent::Release, L, false}}, 0},
        {"pressed outside", {{TEvent::Press, L, false}, {TEvent::Release, L, true}}, 0},
        {"right click", {{TEvent::Press, TMouseButton::Right, true}, {TEvent::Release, TMouseButton::Right, true}}, 0},
        {"middle click",
         {{TEvent::Press, TMouseButton::Middle, true}, {TEvent::Release, TMouseButton::Middle, true}},
         0},
        {"double click",
         {{TEvent::Press, L, true},
          {TEvent::Release, L, true},
          {TEvent::DoublePress, L, true},
          {TEvent::Release, L, true}},
         1},
        {"two clicks",
         {{TEvent::Press, L, true}, {TEvent::Release, L, true}, {TEvent::Press, L, true}, {TEvent::Release, L, true}},
         2},
        {"release without a press", {{TEvent::Release, L, true}}, 0},
        {"a second release", {{TEvent::Press, L, true}, {TEvent::Release, L, true}, {TEvent::Release, L, true}}, 1},
        {"another button pressed and released meanwhile",
         {{TEvent::Press, L, true},
          {TEvent::Press, TMouseButton::Right, true},
          {TEvent::Release, TMouseButton::Right, false},
          {TEvent::Release, L, true}},
         1},
        {"a press outside after an abandoned one",
         {{TEvent::Press, L, true}, {TEvent::Release, L, false}, {TEvent::Press, L, false}, {TEvent::Release, L, true}},
         0},
    };
    for (const auto& Case : Cases) {
        // A fresh tracker for each case: a press left unfinished by one case could otherwise be
        // completed by the first release of the next.
        TClickTracker Tracker;
        int Clicks = 0;
        for (const TEvent& Event : Case.Events) {
            if (Event.Kind == TEvent::Release)
                Clicks += Tracker.Release(Event.Button, Event.Inside) ? 1 : 0;
            else
                Tracker.Press(Event.Button, Event.Kind == TEvent::DoublePress, Event.Inside);
        }
        EXPECT_EQ(Clicks, Case.Clicks) << Case.Name;
    }
}

// Records what the application asks of its window system.
class TFakeWindowSystem : public TWindowSystem {
public:
    // Equality over both strings lets a test compare the whole list of boxes at once, so an extra
    // or missing box fails as well as a wrong text.
    struct TBox {
        std::string Caption;
        std::string Text;
        friend bool operator==(const TBox&, const TBox&) = default;
    };

    void Initialize(TWindowSystemClient& Given) override { Client = &Given; }
    // Only the address is noted, so no display is needed, and the length of the list tells a
    // handler how many windows existed when it ran.
    void CreateWindow(TForm& Form) override { Windows.push_back(&Form); }
    // Returns at once instead of waiting for events; a test sets LoopExitCode beforehand to choose
    // what the loop seems to end with.
    int Run(TForm& MainForm) override
    {
        Runs.push_back(&MainForm);
        return LoopExitCode;
    }
    void ShowErrorBox(const std::string& Caption, const std::string& Text) override
    {
        Boxes.push_back({Caption, Text});
    }
    // A count rather than a flag, so that a second shutdown would be noticed.
    void Shutdown() override { ++Shutdowns; }

    TWindowSystemClient* Client = nullptr;
    // The forms are not owned here. After the application's Run has freed them these pointers may
    // only be compared, not followed.
    std::vector<const TForm*> Windows;
    std::vector<const TForm*> Runs;
    int LoopExitCode = 0;
    std::vector<TBox> Boxes;
    int Shutdowns = 0;
};

// A form whose OnCreate runs the test's probe.
class TProbeForm : public TForm {
public:
    std::string ClassName() const override { return "TProbeForm"; }
    std::string_view FormResource() const override
    {
        // "Created" is the key under which Published() lists the handler; the two must stay the
        // same for the event to reach the probe.
        return "Probe : TProbeForm {\n"
               "    Caption = \"Probe\"\n"
               "    OnCreate = Created\n"
               "}\n";
    }
    std::string FormResourceName() const override { return "probe.form"; }
    TPublishedMembers Published() override
    {
        TPublishedMembers Members;
        // Probe is looked up when the event fires, not when the table is built. Calling an empty
        // std::function throws std::bad_function_call, so a test sets Probe before it creates this
        // form, if only to a lambda that does nothing.
        Members.Methods["Created"] = [](TObject* Sender) { Probe(Sender); };
        return Members;
    }

    // Static because CreateForm makes the form and runs OnCreate in one call, so a test never
    // holds an instance on which to set the probe in time.
    inline static std::function<void(TObject*)> Probe;
};

// A form whose description fails on its second line, where Colour is no property it knows; the
// expected message therefore starts with "broken.form:2".
class TBrokenForm : public TForm {
public:
    std::string ClassName() const override { return "TBrokenForm"; }
    std::string_view FormResource() const override { return "Broken : TBrokenForm {\n    Colour = clRed\n}\n"; }
    std::string FormResourceName() const override { return "broken.form"; }
};

class ApplicationObject : public testing::Test {
protected:
    void TearDown() override
    {
        // A probe may capture a test's locals by reference, and these are gone by now; being
        // static, it would outlive them into the next test.
        TProbeForm::Probe = nullptr;
        // A probe may have left another rounding mode in this thread, which later tests would
        // inherit.
        SetFloatEnvironment();
    }

    // Declared before App, which is constructed with it: members are destroyed in reverse order,
    // so the window system outlives the application.
    TFakeWindowSystem WindowSystem;
    // The path gives the title "Triangle" that the tests expect on boxes and error lines: the
    // directory and ".bin" go, and all but the first letter is lower-cased.
    TApplication App{WindowSystem, "/usr/local/bin/TRIANGLE.bin"};
};

TEST_F(ApplicationObject, OnCreateRunsOnTheBuiltFormBeforeItsWindowExistsAndTheFirstFormIsMain)
{
    std::vector<std::string> Seen;
    TProbeForm::Probe = [&](TObject* Sender) {
        const auto* const Form = dynamic_cast<TProbeForm*>(Sender);
        // ASSERT_NE leaves only this lambda, not the test; the entry then missing from Seen makes
        // the comparison below fail.
        ASSERT_NE(Form, nullptr);
        Seen.push_back(Form->Caption + " windows=" + std::to_string(WindowSystem.Windows.size()));
    };
    TProbeForm* First = nullptr;
    TProbeForm* Second = nullptr;
    App.CreateForm(First);
    App.CreateForm(Second);

    EXPECT_EQ(Seen, (std::vector<std::string>{"Probe windows=0", "Probe windows=1"}));
    EXPECT_EQ(WindowSystem.Windows, (std::vector<const TForm*>{First, Second}));
    EXPECT_EQ(App.MainForm(), First);
    // Follows the pointer, so it has to come before Run, which frees the forms. The checks after
    // Run use First only as an address.
    EXPECT_EQ(First->Owner(), &App);
    EXPECT_EQ(App.Run(), 0);
    EXPECT_EQ(WindowSystem.Runs, (std::vector<const TForm*>{First}));
    EXPECT_EQ(WindowSystem.Shutdowns, 1);
    EXPECT_EQ(App.ComponentCount(), 0) << "Run frees the forms";
}

TEST_F(ApplicationObject, RunReturnsTheExitCodeOfTheEventLoop)
{
    TProbeForm::Probe = [](TObject*) {};
    TProbeForm* Form = nullptr;
    App.CreateForm(Form);
    WindowSystem.LoopExitCode = 3;
    EXPECT_EQ(App.Run(), 3);
    EXPECT_EQ(WindowSystem.Shutdowns, 1);
}

// What the window system reports reaches the application object through the client it was given
// when it was prepared: a click's handler, with its error reported, and a line of its own.
TEST_F(ApplicationObject, TheWindowSystemReachesTheApplicationThroughTheClientItIsGiven)
{
    App.Initialize();
    // Fatal on a mismatch, because the lines below call through Client, which is null until
    // Initialize hands it over.
    ASSERT_EQ(WindowSystem.Client, &App);
    int Runs = 0;
    testing::internal::CaptureStderr();
    WindowSystem.Client->HandleEvent([&](TObject*) { ++Runs; }, nullptr);
    // The exception must end inside HandleEvent. It yields a line and a box, while WriteErrorLine
    // below yields a line alone: two lines, one box.
    WindowSystem.Client->HandleEvent([](TObject*) { throw EOutOfMemory(); }, nullptr);
    WindowSystem.Client->WriteErrorLine("cannot reach the X display \":9\" (DISPLAY)");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Triangle: Out of memory.\n"
                                                      "Triangle: cannot reach the X display \":9\" (DISPLAY)\n");
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(WindowSystem.Boxes, (std::vector<TFakeWindowSystem::TBox>{{"Triangle", "Out of memory."}}));
}

// Every error that reaches the box is also one line on standard error, under the title, with the
// box's text: a terminal or the session's journal has it when the box cannot be read.
TEST_F(ApplicationObject, AHandlerErrorIsShownUnderTheTitleAndTheArithmeticIsSetAgain)
{
    // The rounding mode is changed before the failing division, so the later check on the
    // environment passes only if handling the error has set it back.
    TProbeForm::Probe = [](TObject*) {
        std::fesetround(FE_UPWARD);
        fpu::Div(1, 0);
    };
    TProbeForm* Form = nullptr;
    testing::internal::CaptureStderr();
    App.CreateForm(Form);

    EXPECT_EQ(WindowSystem.Boxes,
              (std::vector<TFakeWindowSystem::TBox>{{"Triangle", "Floating point division by zero."}}));
    EXPECT_TRUE(FloatEnvironmentIsSet());
    EXPECT_EQ(WindowSystem.Windows.size(), 1u) << "the program carries on with the form";

    App.HandleEvent([](TObject*) { throw EOutOfMemory(); }, Form);
    // A handler that succeeds after a failed one adds no box, so the count below stays at two.
    App.HandleEvent([](TObject*) {}, Form);
    ASSERT_EQ(WindowSystem.Boxes.size(), 2u);
    EXPECT_EQ(WindowSystem.Boxes[1].Text, "Out of memory.");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Triangle: Floating point division by zero.\n"
                                                      "Triangle: Out of memory.\n");
}

TEST_F(ApplicationObject, ABrokenFormDescriptionStopsStartUpWithItsMessageAndRunReturnsOne)
{
    TBrokenForm* Form = nullptr;
    testing::internal::CaptureStderr();
    App.CreateForm(Form);
    // Ends the capture before the fatal check below, which could otherwise leave the test with
    // standard error still redirected.
    const std::string Written = testing::internal::GetCapturedStderr();
    ASSERT_EQ(WindowSystem.Boxes.size(), 1u);
    EXPECT_EQ(WindowSystem.Boxes[0].Caption, "Triangle");
    // rfind with position 0 can match only at the start, so this is a prefix test: the wording
    // after "unknown property" is left open.
    EXPECT_EQ(WindowSystem.Boxes[0].Text.rfind("broken.form:2: Broken.Colour: unknown property", 0), 0u)
        << WindowSystem.Boxes[0].Text;
    EXPECT_EQ(Written, "Triangle: " + WindowSystem.Boxes[0].Text + "\n") << "one line, once";
    EXPECT_TRUE(WindowSystem.Windows.empty());
    EXPECT_EQ(App.MainForm(), nullptr);

    // The fake loop would have returned 0, so the 1 comes from the failed start-up and not from
    // the loop, which is never entered. Shutdown still happens once.
    EXPECT_EQ(App.Run(), 1);
    EXPECT_TRUE(WindowSystem.Runs.empty()) << "no window is shown";
    EXPECT_EQ(WindowSystem.Shutdowns, 1);
    EXPECT_EQ(App.ComponentCount(), 0);
}

} // namespace
