// SPDX-License-Identifier: MIT
#include "qt/platform_start.h"

#include "qt/utf8_characters.h"
#include "system/quoted_name.h"
#include "system/session_bus.h"
#include "system/signal_cleanup.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QScreen>
#include <QWidget>
#include <QtGlobal>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The fewest bits a pixel of a screen that shows the program's colours.
constexpr int MinimumDepth = 16;

// A platform Qt tried: Found is false when Qt has no plugin of that name.
struct TTriedPlatform {
    std::string Name;
    bool Found = true;
};

// A message of Qt's, kept with its context until it may be passed on.
struct THeldMessage {
    QtMsgType Type;
    std::string File;
    int Line;
    std::string Function;
    std::optional<std::string> Category; // none where Qt gave none
    QString Text;
};

// Qt's warning when it cannot start a thread of its own: "QThread::start: Thread creation error
// (REASON)". A thread it could not start is waited for in vain (the accessibility bridge waits
// for its D-Bus thread for ever), or leaves the window without events (the X connection's reader).
constexpr std::string_view ThreadFailure = "QThread::start: Thread creation error";

// Why Qt could not load the plugin of platform Name, as the dynamic loader tells it (memory that
// ran out, a library missing); nothing when the plugin loads.
std::optional<std::string> LoadFailure(const std::string& Name)
{
    for (const QString& Folder : QCoreApplication::libraryPaths()) {
        const QDir Platforms(Folder + QStringLiteral("/platforms"));
        for (const QString& File : Platforms.entryList(QDir::Files)) {
            QPluginLoader Loader(Platforms.filePath(File));
            const QJsonArray Keys =
                Loader.metaData().value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
            if (!Keys.contains(QString::fromStdString(Name))) continue;
            // Loaded afresh: Qt's own attempt keeps no reason.
            void* const Handle = ::dlopen(Platforms.filePath(File).toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
            if (Handle) {
                ::dlclose(Handle);
                return std::nullopt;
            }
            const char* const Error = ::dlerror();
            return Error ? Error : "the dynamic loader gives no reason";
        }
    }
    return std::nullopt;
}

std::optional<std::string> Environment(const char* Name)
{
    const char* const Value = std::getenv(Name);
    if (!Value || !*Value) return std::nullopt;
    return std::string(Value);
}

// Why the platform could not start, as far as the loader and the environment tell.
std::string Reason(const TTriedPlatform& Tried)
{
    if (!Tried.Found)
        return "there is no window-system platform " + QuotedName(Tried.Name) +
               (Environment("QT_QPA_PLATFORM") ? " (QT_QPA_PLATFORM)" : "");
    if (const auto Failure = LoadFailure(Tried.Name))
        return "cannot load the window-system platform " + QuotedName(Tried.Name) + ": " + *Failure;
    if (Tried.Name == "xcb") {
        const auto Display = Environment("DISPLAY");
        return Display ? "cannot reach the X display " + QuotedName(*Display) + " (DISPLAY)"
                       : "cannot reach an X display: DISPLAY is not set";
    }
    if (Tried.Name.starts_with("wayland")) {
        // Without WAYLAND_DISPLAY the Wayland library tries the socket "wayland-0" in
        // XDG_RUNTIME_DIR.
        const auto Display = Environment("WAYLAND_DISPLAY");
        return Display ? "cannot reach the Wayland display " + QuotedName(*Display) + " (WAYLAND_DISPLAY)"
                       : "cannot reach the Wayland display \"wayland-0\" (WAYLAND_DISPLAY is not set)";
    }
    return "cannot start the window-system platform " + QuotedName(Tried.Name);
}

// The first string between double quotes in Text.
std::optional<std::string> FirstQuoted(std::string_view Text)
{
    const auto Open = Text.find('"');
    if (Open == std::string_view::npos) return std::nullopt;
    const auto Close = Text.find('"', Open + 1);
    if (Close == std::string_view::npos) return std::nullopt;
    return std::string(Text.substr(Open + 1, Close - Open - 1));
}

// What Qt is doing while its messages are held: a fatal message then ends the program with one line.
class TStart {
public:
    enum TStage { Starting, Showing };

    TStart(TWindowSystemClient& Client, TStage Stage) : FClient(Client), FStage(Stage) {}

    void Take(QtMsgType Type, const QMessageLogContext& Context, const QString& Text)
    {
        // What Qt says while the program gives up (the loader's probe) is no part of the line.
        if (FGivingUp) return;
        const std::lock_guard Lock(FLock);
        if (Type == QtFatalMsg) GiveUp(Text.toStdString());
        if (const std::string Message = Text.toStdString(); Message.starts_with(ThreadFailure)) {
            const auto Open = Message.find('(');
            const std::string Why =
                Open == std::string::npos ? "" : ": " + Message.substr(Open + 1, Message.rfind(')') - Open - 1);
            FGivingUp = true;
            FClient.WriteErrorLine("the window system cannot start a thread" + Why +
                                   " (a limit of the process's memory or number of processes, ulimit -v or ulimit -u, "
                                   "may be reached)");
            Exit();
        }
        const std::string Category = Context.category ? Context.category : "";
        // Qt tells of each platform that failed in this category: "Could not find the Qt platform
        // plugin "name" in ..." or "Could not load the Qt platform plugin "name" ...".
        if (Category == "qt.qpa.plugin") {
            const std::string Message = Text.toStdString();
            const auto Name = FirstQuoted(Message);
            if (Name && Message.starts_with("Could not find"))
                FTried.push_back({*Name, false});
            else if (Name && Message.starts_with("Could not load"))
                FTried.push_back({*Name, true});
        }
        FHeld.push_back({Type, Context.file ? Context.file : "", Context.line, Context.function ? Context.function : "",
                         Context.category ? std::optional<std::string>(Category) : std::nullopt, Text});
    }

    // Passes the held messages on to the message handler installed now.
    void PassOn()
    {
        const std::lock_guard Lock(FLock);
        for (const THeldMessage& Message : FHeld) {
            const QMessageLogContext Context(Message.File.empty() ? nullptr : Message.File.c_str(), Message.Line,
                                             Message.Function.empty() ? nullptr : Message.Function.c_str(),
                                             Message.Category ? Message.Category->c_str() : nullptr);
            qt_message_output(Message.Type, Context, Message.Text);
        }
        FHeld.clear();
    }

    // Ends the program with one line that says why the display cannot serve and how to choose another.
    [[noreturn]] void GiveUpWith(const std::string& Reason)
    {
        FGivingUp = true;
        FClient.WriteErrorLine(Reason + ChooseAnother);
        Exit();
    }

private:
    static constexpr const char* ChooseAnother =
        "; set DISPLAY or WAYLAND_DISPLAY to a running display, or QT_QPA_PLATFORM to another platform";

    // Qt cannot be taken down from within, so the program ends at once, without its exit
    // handlers: what they would remove (the runtime folder) goes first.
    [[noreturn]] static void Exit()
    {
        RemoveTemporariesNow();
        ::_exit(EXIT_FAILURE);
    }

    [[noreturn]] void GiveUp(const std::string& FatalMessage)
    {
        FGivingUp = true;
        const std::string FirstLine = FatalMessage.substr(0, FatalMessage.find('\n'));
        if (FStage == Showing)
            GiveUpWith("cannot show the window on the window-system platform " +
                       QuotedName(QGuiApplication::platformName().toStdString()) + ": " + FirstLine);
        std::string Line;
        for (const TTriedPlatform& Tried : FTried)
            Line += (Line.empty() ? "" : ", and ") + Reason(Tried);
        if (Line.empty()) Line = "cannot start the window system: " + FirstLine;
        Line += ChooseAnother;
        // For a name that Qt does not know, the names it knows, from its own list: "Available
        // platform plugins are: a, b, c."
        const std::string Marker = "Available platform plugins are: ";
        const bool Unknown =
            std::any_of(FTried.begin(), FTried.end(), [](const TTriedPlatform& Tried) { return !Tried.Found; });
        if (const auto At = FatalMessage.find(Marker); Unknown && At != std::string::npos) {
            const auto From = At + Marker.size();
            Line += " (" + FatalMessage.substr(From, FatalMessage.find_first_of(".\n", From) - From) + ")";
        }
        FClient.WriteErrorLine(Line);
        Exit();
    }

    TWindowSystemClient& FClient;
    const TStage FStage;
    std::atomic<bool> FGivingUp = false;
    std::mutex FLock;
    std::vector<TTriedPlatform> FTried;
    std::vector<THeldMessage> FHeld;
};

// The start under way; Qt's message handler is a plain function.
TStart* CurrentStart = nullptr;

void HoldMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Text)
{
    CurrentStart->Take(Type, Context, Text);
}

// Holds Qt's messages while it lives, then passes them on to the handler it found.
class THoldMessages {
public:
    explicit THoldMessages(TStart& Start)
    {
        CurrentStart = &Start;
        FPrevious = qInstallMessageHandler(HoldMessage);
    }
    ~THoldMessages()
    {
        qInstallMessageHandler(FPrevious);
        CurrentStart->PassOn();
        CurrentStart = nullptr;
    }
    THoldMessages(const THoldMessages&) = delete;
    THoldMessages& operator=(const THoldMessages&) = delete;

private:
    QtMessageHandler FPrevious = nullptr;
};

// The scale factors the window can be shown at: below, its few hundred pixels shrink to nothing
// (Qt then shows no window at all, at 0 or less none, and waits for ever); above, they grow
// beyond what a display can map.
constexpr double LeastScaleFactor = 0.25;
constexpr double LargestScaleFactor = 16;

// Why QT_SCALE_FACTOR is of no use: not a number as Qt reads it (Qt would ignore it without a
// word), or a number out of range (NaN among them); nothing when it is unset, empty or usable.
std::optional<std::string> ScaleFactorRefusal()
{
    const auto Value = Environment("QT_SCALE_FACTOR");
    if (!Value) return std::nullopt;
    bool Number = false;
    const double Factor = QByteArray::fromStdString(*Value).toDouble(&Number);
    if (Number && Factor >= LeastScaleFactor && Factor <= LargestScaleFactor) return std::nullopt;
    return "QT_SCALE_FACTOR " + QuotedName(*Value) +
           " is no scale factor the window can be shown at: give a number from " +
           QByteArray::number(LeastScaleFactor).toStdString() + " to " +
           QByteArray::number(LargestScaleFactor).toStdString() + ", or leave it unset";
}

} // namespace

std::unique_ptr<QApplication> StartQApplication(int& Argc, char** Argv, TWindowSystemClient& Client)
{
    if (const auto Refusal = ScaleFactorRefusal()) {
        Client.WriteErrorLine(*Refusal);
        RemoveTemporariesNow();
        ::_exit(EXIT_FAILURE);
    }
    // Before Qt reads it: the accessibility bridge starts no session bus of its own.
    KeepToTheSessionsBus();
    ChooseUtf8Characters();
    TStart Start(Client, TStart::Starting);
    const THoldMessages Holding(Start);
    auto Application = std::make_unique<QApplication>(Argc, Argv);
    // A platform that started without a screen (linuxfb without a framebuffer) could show no
    // window: Qt would abort when the window is shown.
    const QScreen* const Screen = QGuiApplication::primaryScreen();
    const std::string Platform = QuotedName(QGuiApplication::platformName().toStdString());
    if (!Screen) Start.GiveUpWith("the window-system platform " + Platform + " has no screen");
    // Below 16 bits a pixel Qt cannot paint the window's colours: it would stay black.
    if (Screen->depth() < MinimumDepth)
        Start.GiveUpWith("the display of the window-system platform " + Platform + " has " +
                         std::to_string(Screen->depth()) + " bits a pixel, too few for the program's colours (" +
                         std::to_string(MinimumDepth) + " at least)");
    return Application;
}

void ShowWindow(QWidget& Window, TWindowSystemClient& Client)
{
    TStart Show(Client, TStart::Showing);
    const THoldMessages Holding(Show);
    Window.show();
}
