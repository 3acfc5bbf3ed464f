#pragma once
// The demo radio: a simulated radio inside the program, on a pseudo-terminal
// that is port 1 for this run only (the settings file keeps its ports), so
// a new user can read, edit and write without a radio or a cable. It
// answers at the radio's 9600 baud, so a transfer takes as long as with a
// real radio. The program has one, started by --demo-radio or from the
// Program menu and stopped there.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

class QMainWindow;
namespace radio_sim {
class RadioSim;
}

class DemoRadio {
public:
    static constexpr int kPort = 1;
    static constexpr const char* kOption = "--demo-radio";

    DemoRadio();
    ~DemoRadio();
    DemoRadio(const DemoRadio&) = delete;
    DemoRadio& operator=(const DemoRadio&) = delete;

    // Removes "--demo-radio" or "--demo-radio=FILE" from `arguments`; the
    // FILE (empty for the default memory) when the option was there.
    static std::optional<QString> TakeOption(QStringList& arguments);

    // Starts the radio with the 8192 bytes of `memoryFile`, or with a new
    // image holding the six factory channels when it is empty, and maps it to
    // port 1. False with the reason in `problem` when the file is not a
    // memory image or no pseudo-terminal could be made.
    bool Start(const QString& memoryFile, std::string& problem);
    bool Running() const { return radio != nullptr; }
    std::string DevicePath() const;

    // Makes port 1 the port a job tries first, for this run, and says in the
    // main window's status bar that the demo radio is attached.
    void Announce(QMainWindow& mainWindow) const;
    // Stops the radio and gives port 1 back to the settings file; the status
    // bar no longer says it is attached.
    void Stop(QMainWindow* mainWindow);

private:
    std::unique_ptr<radio_sim::RadioSim> radio;
};

// The program's demo radio.
DemoRadio& TheDemoRadio();
