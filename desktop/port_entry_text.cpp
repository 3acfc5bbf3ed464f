/*
 * Builds the display text of one port entry from translated patterns, its number, description and
 * path.
 */
#include "desktop/port_entry_text.h"

#include "core/app_config.h"
#include "editors/lang_display.h"

QString PortEntryText(const PortEntry& entry) {
    const SerialDevice& device = entry.device;
    const QString path = QString::fromStdString(device.path);
    if (entry.newPort && device.OnBoard())
        return LangString("IDS_PORT_UNNUMBERED").arg(LangString("IDS_PORT_ON_BOARD"), path);
    const QString description = device.demo        ? LangString("IDS_PORT_DEMO_RADIO")
                                : device.OnBoard() ? LangString("IDS_PORT_ON_BOARD")
                                                   : QString::fromStdString(device.Description());
    // Description and path are filled in by one call, so a "%2" inside the description is not
    // mistaken for the path's place.
    const QString text = LangString("IDS_PORT_ENTRY").arg(entry.port).arg(description, path);
    const bool configured = !entry.newPort && entry.port == AppConfig::commPort;
    return configured ? LangString("IDS_PORT_CONFIGURED").arg(text) : text;
}
