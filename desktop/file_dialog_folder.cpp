/*
 * Chooses the starting folder and the filter texts of the file dialogs, with a fallback for each.
 */
#include "desktop/file_dialog_folder.h"

#include "core/app_config.h"
#include "core/lang_text.h"
#include "res/main_menu.h"

#include <QDir>
#include <QFile>

QString FileDialogFolder() {
    const QString folder = QFile::decodeName(AppConfig::dataFolder.c_str());
    // mkpath also succeeds for a folder that already exists, so only an unset or uncreatable
    // folder falls through.
    if (!folder.isEmpty() && QDir().mkpath(folder)) return folder;
    return QDir::homePath();
}

QString DataFileFilter() { return QString::fromStdString(LangStringOr("IDS_DATA_FILE_FILTER", res::kDataFileFilter)); }

QString ChannelListFilter() {
    return QString::fromStdString(LangStringOr("IDS_CHANNEL_LIST_FILTER", res::kChannelListFilter));
}
