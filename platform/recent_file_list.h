#pragma once
// Stands in for the framework's recent-file list: the last few opened files,
// newest first, kept in the per-user store (user_store.h) so the list
// outlives the run.

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

class CRecentFileList {
public:
    // Reads the list from `group` of the application's settings.
    CRecentFileList(QString group, int size);

    const QStringList& Files() const { return files; }
    // Moves `path` to the front (adding it when new) and stores the list.
    // Each change is made to the list as stored, under the store's lock, so
    // that another running program's changes are kept too.
    void Add(const QString& path);
    void Remove(const QString& path);

private:
    // Applies `change` to the stored list and stores it; `files` becomes the
    // result (the change applied to the list held when the store cannot be
    // written).
    void Update(const std::function<void(QStringList&)>& change);
    QStringList Keys() const;

    QString group;
    int size;
    QStringList files;
};

}  // namespace platform
