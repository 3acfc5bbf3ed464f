/*
 * Takes a channel list from a chosen file to a new image, or from the document to a file. The
 * document itself is never changed: an import gives its image back to the caller. An empty result
 * means a cancelled dialog or a failure already reported here.
 */
#include "desktop/channel_list_exchange.h"

#include "desktop/channel_import_dlg.h"
#include "desktop/channel_list_texts.h"
#include "desktop/file_dialog_folder.h"
#include "editors/lang_display.h"
#include "image/channel_csv.h"
#include "image/torvia_doc.h"
#include "platform/atomic_file.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "res/main_menu.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// A typed name without an extension of its own gets ".csv".
QString ListFileName(const QString& chosen) {
    // "north" becomes "north.csv", while "north.txt" stays; so does "north.2", since whatever
    // follows the last dot counts as the extension.
    return QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".csv") : chosen;
}

void ReportFileProblem(const QString& path, const QString& problem) {
    platform::AfxMessageBox(u'"' + path + QStringLiteral("\"\n\n") + problem, platform::MB_OK | platform::MB_ICONERROR);
}

}  // namespace

std::optional<Image> ImportChannelList(QWidget* owner, const CTorviaDoc& doc) {
    const std::optional<QString> path = platform::GetOpenFileName(owner, ChannelListFilter(), FileDialogFolder());
    if (!path) return std::nullopt;
    ChannelList list;
    if (const std::error_code error = ReadChannelListFile(QFile::encodeName(*path).toStdString(), list)) {
        ReportFileProblem(*path, QString::fromStdString(error.message()));
        return std::nullopt;
    }

    // A trial run, made only to learn whether the list is refused: the dialog does not look at
    // `refusal`. Its image is dropped, as the dialog imports again with the placement chosen
    // there.
    const ChannelCsvImport check = ImportChannelsCsv(doc, list, CsvPlacement::byLocation);
    if (check.refusal != CsvRefusal::none) {
        ReportFileProblem(*path, ChannelListRefusalText(check));
        return std::nullopt;
    }
    CChannelImportDlg report(doc, list, owner);
    if (report.DoModal() != platform::IDOK) return std::nullopt;
    // Result() refers into the dialog, which ends with this function, so the image is copied out.
    return report.Result().image;
}

std::optional<QString> ExportChannelList(QWidget* owner, const CTorviaDoc& doc) {
    const std::optional<QString> path =
        platform::GetSaveFileName(owner, ChannelListFilter(), FileDialogFolder(), ListFileName);
    if (!path) return std::nullopt;
    const ChannelCsvExport list = ExportChannelsCsv(doc.image);
    std::error_code error;
    if (!platform::WriteFileAtomically(QFile::encodeName(*path).toStdString(), list.text, error)) {
        ReportFileProblem(*path, QString::fromStdString(error.message()));
        return std::nullopt;
    }
    // The file is already written at this point, so these problems are only told and the path
    // still goes back as a success.
    if (const QString problems = ChannelListExportProblems(list); !problems.isEmpty())
        ReportFileProblem(*path, problems);
    return path;
}
