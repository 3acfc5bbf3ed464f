#include "platform/recent_file_list.h"

#include <QDir>
#include <QSettings>

namespace platform {

CRecentFileList::CRecentFileList(QString group, int size) : group(std::move(group)), size(size) {
    QSettings settings;
    files = settings.value(this->group + QStringLiteral("/files")).toStringList();
    files.removeAll(QString());
    while (files.size() > size) files.removeLast();
}

void CRecentFileList::Add(const QString& path) {
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    files.removeAll(clean);
    files.prepend(clean);
    while (files.size() > size) files.removeLast();
    Store();
}

void CRecentFileList::Remove(const QString& path) {
    if (files.removeAll(QDir::cleanPath(QDir(path).absolutePath())) > 0) Store();
}

void CRecentFileList::Store() const {
    QSettings settings;
    settings.setValue(group + QStringLiteral("/files"), files);
}

}  // namespace platform
