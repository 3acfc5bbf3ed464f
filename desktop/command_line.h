#pragma once
// The desktop program's command line: an optional .data file to open,
// "--demo-radio[=FILE]", "--help" and "--version". Read before any window
// system is reached, so help and version work without a display. Options of
// one dash are the window system's own (-platform, -style, ...) and are left
// to it; any other option of two dashes is unknown.

#include <QString>
#include <QStringList>
#include <optional>

struct CommandLine {
    enum class Action { run, help, version, usage };

    Action action = Action::run;
    // The arguments that remain for the program: the file to open, and the
    // window system's own options.
    QStringList arguments;
    // The memory of the demo radio (empty for a new image) when asked for.
    std::optional<QString> demoRadio;
    // For `usage`: what was wrong.
    QString problem;

    // Whether the window system has taken its options out of the arguments
    // yet: once it has, an option of one dash is unknown too.
    enum class WindowSystemOptions { present, taken };

    // `arguments` without the program name.
    static CommandLine Parse(QStringList arguments, WindowSystemOptions windowSystemOptions);
    // The usage text, ending with a line feed.
    static QString HelpText();
    static QString VersionText();
};
