#include "platform/recent_file_list.h"

#include "platform/user_store.h"

#include <QDir>

namespace platform {

namespace {
QString EntryKey(int entry) { return QStringLiteral("File%1").arg(entry + 1); }
}  // namespace

CRecentFileList::CRecentFileList(QString group, int size) : group(std::move(group)), size(size) {
    for (int entry = 0; entry < size; ++entry) {
        const QString file = ReadUserText(this->group, EntryKey(entry));
        if (!file.isEmpty()) files << file;
    }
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
    for (int entry = 0; entry < size; ++entry) {
        if (!WriteUserText(group, EntryKey(entry), entry < files.size() ? files[entry] : QString())) return;
    }
}

}  // namespace platform
