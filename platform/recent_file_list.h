#pragma once
// Stands in for the framework's recent-file list: the last few opened files,
// newest first, kept in the per-user store (user_store.h) so the list
// outlives the run.

#include <QString>
#include <QStringList>

namespace platform {

class CRecentFileList {
public:
    // Reads the list from `group` of the application's settings.
    CRecentFileList(QString group, int size);

    const QStringList& Files() const { return files; }
    // Moves `path` to the front (adding it when new) and stores the list.
    void Add(const QString& path);
    void Remove(const QString& path);

private:
    void Store() const;

    QString group;
    int size;
    QStringList files;
};

}  // namespace platform
