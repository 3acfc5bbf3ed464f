#pragma once
// Stands in for the framework's per-user settings store, where the
// recent-file list and the window layout outlive the run: one file,
// <organization>/<application>.conf in the user's configuration folder (the
// place the framework's own store would use), read through the bounded
// reader and written through the safe writer. A device, named pipe or folder
// there is refused with a note on standard error and the defaults are used;
// a link is followed to its regular file; mode and owner are kept.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>

namespace platform {

std::filesystem::path UserStoreFile();

// The value of `key` in `group`; empty when absent or the store cannot be read.
QString ReadUserText(const QString& group, const QString& key);
QByteArray ReadUserBytes(const QString& group, const QString& key);
// False when the store cannot be written (a note says why).
bool WriteUserText(const QString& group, const QString& key, const QString& value);
bool WriteUserBytes(const QString& group, const QString& key, const QByteArray& value);
// The read-modify-write of several keys of `group` under the store's lock
// (UpdateProfileTexts): `change` gets their values as stored and gives the
// new ones. False when the store cannot be written (a note says why).
bool UpdateUserTexts(const QString& group, const QStringList& keys,
                     const std::function<QStringList(const QStringList&)>& change);

}  // namespace platform
