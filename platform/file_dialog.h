#pragma once
// Stands in for the platform's common file dialogs: open and save (with the
// confirmation before an existing file is overwritten), a filter in the
// platform's "Name(*.ext)|*.ext||" form and an initial folder, where the
// dialog opens with no name typed in.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

// The chosen path, or nothing when the user cancels.
std::optional<QString> GetOpenFileName(QWidget* owner, const QString& filter, const QString& initialFolder);
// `finalName` turns the chosen name into the name the file will be written
// as (adding its extension, say); the overwrite question is asked about that
// name, and No goes back to the dialog. A name that cannot be written (a
// pipe, a folder, a place without write permission) is refused with its
// reason before any question, as a cancel. `suggestedName` is typed in
// already. Returns the final name.
std::optional<QString> GetSaveFileName(QWidget* owner, const QString& filter, const QString& initialFolder,
                                       const std::function<QString(const QString&)>& finalName = {},
                                       const QString& suggestedName = {});

// "Name(*.ext)|*.ext||" as Qt writes it: "Name(*.ext) (*.ext)", one filter a line.
QString QtFileFilter(const QString& filter);

}  // namespace platform
