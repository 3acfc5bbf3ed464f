#include "desktop/file_dialog_folder.h"

#include "core/app_config.h"

#include <QDir>
#include <QFile>

QString FileDialogFolder() {
    const QString folder = QFile::decodeName(AppConfig::dataFolder.c_str());
    if (!folder.isEmpty() && QDir().mkpath(folder)) return folder;
    return QDir::homePath();
}
