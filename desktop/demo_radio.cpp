/*
 * Runs a simulated radio on a pseudo-terminal and maps the demo port to it. The pointer to the
 * radio is the whole state: while it is set, the radio runs and the port is mapped. Start sets it
 * only after the memory and the terminal are ready, and Stop removes the mapping before it
 * destroys the radio. Announce does nothing until Start has succeeded.
 */
#include "desktop/demo_radio.h"

#include "core/app_config.h"
#include "desktop/link_config.h"
#include "desktop/status_notice.h"
#include "image/factory_content.h"
#include "platform/whole_file.h"
#include "sim/radio_sim.h"

#include <QFile>

#include <algorithm>

namespace {

// The radio's own line speed: the demo is as slow as the real thing.
constexpr int kDemoBaud = 9600;

bool LoadMemory(const QString& path, radio_sim::Memory& memory, std::string& problem) {
    const std::string file = QFile::encodeName(path).toStdString();
    std::string bytes;
    // Asks for one byte more than the memory holds, so a longer file arrives as 8193 bytes and
    // fails the size check instead of passing as its first 8192.
    if (const std::error_code error = platform::ReadFileStart(file, memory.size() + 1, bytes)) {
        problem = file + ": " + error.message();
        return false;
    }
    if (bytes.size() != memory.size()) {
        problem = file + " is not an 8192-byte memory image";
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), memory.begin());
    return true;
}

}  // namespace

DemoRadio::DemoRadio() = default;

// There is no window to update at this point, so only the mapping and the radio go.
DemoRadio::~DemoRadio() { Stop(nullptr); }

void DemoRadio::Stop(QMainWindow* mainWindow) {
    if (!radio) return;
    MapPortForThisRun(kPort, {});
    radio.reset();
    if (mainWindow) RemoveStatusNotice(*mainWindow, "IDS_DEMO_RADIO");
}

DemoRadio& TheDemoRadio() {
    static DemoRadio demoRadio;
    return demoRadio;
}

// Removes every occurrence, and the last one decides. "--demo-radio=a.data" gives "a.data", a bare
// "--demo-radio" gives an empty string, and no option gives no value. Since erase already returns
// the next element, the iterator is advanced by hand only for arguments that stay.
std::optional<QString> DemoRadio::TakeOption(QStringList& arguments) {
    const QString option = QString::fromLatin1(kOption);
    std::optional<QString> file;
    for (auto it = arguments.begin(); it != arguments.end();) {
        if (*it == option) {
            file = QString();
        } else if (it->startsWith(option + u'=')) {
            file = it->mid(option.size() + 1);
        } else {
            ++it;
            continue;
        }
        it = arguments.erase(it);
    }
    return file;
}

bool DemoRadio::Start(const QString& memoryFile, std::string& problem) {
    // A radio that already runs keeps its memory; `memoryFile` is then ignored.
    if (radio) return true;
    radio_sim::Options options;
    if (memoryFile.isEmpty()) {
        // A first read shows something in the channel list.
        ResetImage(options.memory);
        LoadFactoryChannels(options.memory);
    } else if (!LoadMemory(memoryFile, options.memory, problem)) {
        return false;
    }
    options.baud = kDemoBaud;
    // Held in a local until the terminal exists, so a failure leaves `radio` null and Running()
    // false.
    auto simulated = std::make_unique<radio_sim::RadioSim>(std::move(options));
    std::error_code error;
    if (!simulated->StartOnPseudoTerminal(error)) {
        problem = "cannot make a pseudo-terminal: " + error.message();
        return false;
    }
    radio = std::move(simulated);
    MapPortForThisRun(kPort, radio->DevicePath());
    return true;
}

std::string DemoRadio::DevicePath() const { return radio ? radio->DevicePath() : std::string(); }

void DemoRadio::Announce(QMainWindow& mainWindow) const {
    if (!radio) return;
    AppConfig::commPort = kPort;
    AddStatusNotice(mainWindow, "IDS_DEMO_RADIO", QString::fromStdString(radio->DevicePath()));
}
