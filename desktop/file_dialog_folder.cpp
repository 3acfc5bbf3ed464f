#include "desktop/file_dialog_folder.h"

#include "core/app_config.h"

#include <QDir>

QString FileDialogFolder() {
    const QString folder = QString::fromStdString(AppConfig::dataFolder);
    if (!folder.isEmpty() && QDir().mkpath(folder)) return folder;
    return QDir::homePath();
}
