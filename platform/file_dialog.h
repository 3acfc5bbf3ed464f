#pragma once
// Stands in for the platform's common file dialogs: open and save (with the
// confirmation before an existing file is overwritten), a filter in the
// platform's "Name(*.ext)|*.ext||" form and an initial folder.

#include <QString>
#include <optional>

class QWidget;

namespace platform {

// The chosen path, or nothing when the user cancels.
std::optional<QString> GetOpenFileName(QWidget* owner, const QString& filter,
                                       const QString& initialFolder);
// `defaultSuffix` is added to a typed name without one before the dialog
// asks whether to overwrite an existing file, so the question is about the
// file that will be written.
std::optional<QString> GetSaveFileName(QWidget* owner, const QString& filter,
                                       const QString& initialFolder,
                                       const QString& defaultSuffix = QString());

// "Name(*.ext)|*.ext||" as Qt writes it: "Name(*.ext) (*.ext)", one filter a line.
QString QtFileFilter(const QString& filter);

}  // namespace platform
