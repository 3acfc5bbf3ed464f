#include "platform/file_dialog.h"

#include "platform/atomic_file.h"
#include "platform/kept_focus.h"
#include "platform/message_box.h"
#include "platform/modal_seam.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace platform {
namespace {

// The platform's own wording of the overwrite question.
constexpr const char* kOverwriteCaption = "Confirm Save As";
constexpr const char* kOverwriteQuestion = "%1 already exists.\nDo you want to replace it?";

std::optional<QString> RunFileDialog(QWidget* owner, bool save, const QString& filter, const QString& initialFolder,
                                     const QString& suggestedName = {}) {
    if (ModalAnswers* answers = InstalledModalAnswers()) {
        FileDialogRequest request{save, filter, initialFolder, suggestedName};
        answers->fileDialogs.push_back(request);
        return answers->fileDialog ? answers->fileDialog(request) : std::nullopt;
    }
    // The folder is set on its own: given to the constructor, a folder that
    // does not exist would be typed in as the file name.
    const KeptFocus keptFocus(owner);
    QFileDialog dialog(owner, QString(), QString(), QtFileFilter(filter));
    dialog.setDirectory(initialFolder);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The question is asked about the final name, once it is known.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!suggestedName.isEmpty()) dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

std::optional<QString> GetOpenFileName(QWidget* owner, const QString& filter, const QString& initialFolder) {
    return RunFileDialog(owner, false, filter, initialFolder);
}

std::optional<QString> GetSaveFileName(QWidget* owner, const QString& filter, const QString& initialFolder,
                                       const std::function<QString(const QString&)>& finalName,
                                       const QString& suggestedName) {
    QString folder = initialFolder;
    for (;;) {
        const std::optional<QString> chosen = RunFileDialog(owner, true, filter, folder, suggestedName);
        if (!chosen) return std::nullopt;
        const QString path = finalName ? finalName(*chosen) : *chosen;
        // A name that cannot be written (a pipe, a folder, a read-only
        // place) is refused before anything is asked about it.
        if (const std::error_code refused = CheckReplaceable(QFile::encodeName(path).toStdString())) {
            AfxMessageBox(u'"' + path + QStringLiteral("\"\n\n") + QString::fromStdString(refused.message()),
                          MB_OK | MB_ICONERROR);
            return std::nullopt;
        }
        if (!QFileInfo::exists(path)) return path;
        const QString question = QString::fromUtf8(kOverwriteQuestion).arg(path);
        if (MessageBox(owner, question, QString::fromUtf8(kOverwriteCaption), MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
            return path;
        }
        folder = QFileInfo(path).absolutePath();
    }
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
