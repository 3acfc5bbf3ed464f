#include "platform/file_dialog.h"

#include "platform/modal_seam.h"

#include <QFileDialog>
#include <QStringList>

namespace platform {
namespace {

std::optional<QString> RunFileDialog(QWidget* owner, bool save, const QString& filter,
                                     const QString& initialFolder, const QString& defaultSuffix) {
    if (ModalAnswers* answers = InstalledModalAnswers()) {
        FileDialogRequest request{save, filter, initialFolder};
        answers->fileDialogs.push_back(request);
        return answers->fileDialog ? answers->fileDialog(request) : std::nullopt;
    }
    QFileDialog dialog(owner, QString(), initialFolder, QtFileFilter(filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

std::optional<QString> GetOpenFileName(QWidget* owner, const QString& filter,
                                       const QString& initialFolder) {
    return RunFileDialog(owner, false, filter, initialFolder, QString());
}

std::optional<QString> GetSaveFileName(QWidget* owner, const QString& filter,
                                       const QString& initialFolder,
                                       const QString& defaultSuffix) {
    return RunFileDialog(owner, true, filter, initialFolder, defaultSuffix);
}

QString QtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        filters << parts[i] + QStringLiteral(" (") + patterns + u')';
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace platform
