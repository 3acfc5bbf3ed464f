/*
 * Keeps paths in numbered entries of a store group, with a copy in memory. Add and Remove pass an
 * edit to Update, which runs it on the stored entries. The trimmed result is written back and
 * replaces the copy.
 */
#include "platform/recent_file_list.h"

#include "platform/user_store.h"

#include <QDir>

namespace platform {

namespace {
QString EntryKey(int entry) { return QStringLiteral("File%1").arg(entry + 1); }
}  // namespace

CRecentFileList::CRecentFileList(QString group, int size) : group(std::move(group)), size(size) {
    for (int entry = 0; entry < size; ++entry) {
        // The parameter `group` has been moved from, so only the member still holds the name.
        const QString file = ReadUserText(this->group, EntryKey(entry));
        if (!file.isEmpty()) files << file;
    }
}

void CRecentFileList::Add(const QString& path) {
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    Update([&](QStringList& list) {
        list.removeAll(clean);
        list.prepend(clean);
    });
}

void CRecentFileList::Remove(const QString& path) {
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    Update([&](QStringList& list) { list.removeAll(clean); });
}

QStringList CRecentFileList::Keys() const {
    QStringList keys;
    for (int entry = 0; entry < size; ++entry) keys << EntryKey(entry);
    return keys;
}

void CRecentFileList::Update(const std::function<void(QStringList&)>& change) {
    const auto apply = [&](QStringList list) {
        // Blank padding goes first, or it would use up places in the list.
        list.removeAll(QString());
        change(list);
        while (list.size() > size) list.removeLast();
        return list;
    };
    const bool stored = UpdateUserTexts(group, Keys(), [&](const QStringList& stored) {
        files = apply(stored);
        // One text per key: with size 4 and two files, File3 and File4 are blanked, which clears
        // removed entries.
        QStringList entries = files;
        while (entries.size() < size) entries << QString();
        return entries;
    });
    if (!stored) files = apply(files);
}

}  // namespace platform
