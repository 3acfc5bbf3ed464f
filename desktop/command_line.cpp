/*
 * Sorts the program's arguments into an action and what that action needs, and holds the help and
 * version texts. The arguments are read from left to right and the first one that settles the
 * action ends the reading, so "--help --bogus" shows the help but "--bogus --help" is a usage
 * error.
 */
#include "desktop/command_line.h"

#include "desktop/demo_radio.h"

CommandLine CommandLine::Parse(QStringList arguments, WindowSystemOptions windowSystemOptions) {
    CommandLine line;
    // This has to come before the loop, which would refuse a "--demo-radio" still in the list as
    // unknown.
    line.demoRadio = DemoRadio::TakeOption(arguments);
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            line.action = Action::help;
            return line;
        }
        if (argument == QLatin1String("--version")) {
            line.action = Action::version;
            return line;
        }
        // "-style" passes while the window system's options are present and is unknown once they
        // are taken. A lone "-" is kept as an argument in both cases.
        const bool unknown =
            argument.startsWith(QLatin1String("--")) ||
            (argument.startsWith(u'-') && argument.size() > 1 && windowSystemOptions == WindowSystemOptions::taken);
        if (unknown) {
            line.action = Action::usage;
            line.problem = QStringLiteral("unknown option '%1'").arg(argument);
            return line;
        }
    }
    // Reached only for the action `run`; the other actions return with this list empty.
    line.arguments = arguments;
    return line;
}

QString CommandLine::HelpText() {
    return QStringLiteral(
        "usage: torvia [OPTIONS] [FILE.data]\n"
        "\n"
        "Torvia programs two-band hand-held radios: it reads the radio's memory\n"
        "over the programming cable, edits its channels, settings and DTMF codes,\n"
        "keeps them in .data files and writes them back to the radio.\n"
        "FILE.data is opened at start.\n"
        "\n"
        "Options:\n"
        "  --demo-radio[=FILE]  attach a simulated radio as COM1 for this run,\n"
        "                       holding the memory of FILE or a new image\n"
        "  -h, --help           show this help\n"
        "  --version            show the version\n");
}

QString CommandLine::VersionText() { return QStringLiteral("torvia " TORVIA_VERSION "\n"); }
