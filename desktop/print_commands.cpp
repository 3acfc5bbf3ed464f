/*
 * Prints, previews or exports the document as a PDF. All three routes build the same HTML for
 * today's date, set up the pages on their output device and let PrintPrintout draw it. The export
 * draws into memory first and writes the file afterwards in one atomic step.
 */
#include "desktop/print_commands.h"

#include "desktop/file_dialog_folder.h"
#include "editors/lang_display.h"
#include "editors/printout.h"
#include "platform/atomic_file.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/print_dialogs.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>

namespace {

QString PdfFilter() { return QStringLiteral("PDF(*.pdf)|*.pdf||"); }

// The name a PDF export writes: the chosen name with ".pdf" on it.
QString PdfFileName(const QString& chosen) {
    // "club" becomes "club.pdf", while "club.PDF" stays as it is.
    return chosen.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? chosen : chosen + QStringLiteral(".pdf");
}

}  // namespace

void PrintDocument(QWidget* owner, const CTorviaDoc& doc, const QString& documentName) {
    const QString html = PrintoutHtml(doc, documentName, QDate::currentDate());
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrintoutPages(html, printer);
    printer.setDocName(documentName);
    // The pages are set up before the dialog opens, and a cancelled dialog prints nothing.
    if (platform::RunPrintDialog(owner, printer)) PrintPrintout(html, printer);
}

void PreviewDocument(QWidget* owner, const CTorviaDoc& doc, const QString& documentName) {
    const QString html = PrintoutHtml(doc, documentName, QDate::currentDate());
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrintoutPages(html, printer);
    printer.setDocName(documentName);
    // The callback holds `html` by reference, so it must not be called after this function
    // returns.
    platform::RunPrintPreview(owner, LangString("IDS_PREVIEW_TITLE").arg(documentName), printer,
                              [&html](QPrinter& pages) { PrintPrintout(html, pages); });
}

std::optional<QString> ExportDocumentPdf(QWidget* owner, const CTorviaDoc& doc, const QString& documentName) {
    // The document's own name, as a PDF.
    const QString suggested = PdfFileName(QFileInfo(documentName).completeBaseName());
    const std::optional<QString> path =
        platform::GetSaveFileName(owner, PdfFilter(), FileDialogFolder(), PdfFileName, suggested);
    if (!path) return std::nullopt;
    QByteArray pdf;
    {
        // This block destroys the writer, then its buffer, before `pdf` is read below, so the
        // bytes are complete by then.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        const QString html = PrintoutHtml(doc, documentName, QDate::currentDate());
        SetUpPrintoutPages(html, writer);
        writer.setTitle(documentName);
        writer.setCreator(QStringLiteral("Torvia"));
        PrintPrintout(html, writer);
    }
    std::error_code error;
    // The size is passed along because PDF data may contain zero bytes, which would cut off a
    // plain C string.
    const std::string bytes(pdf.constData(), static_cast<std::size_t>(pdf.size()));
    if (!platform::WriteFileAtomically(QFile::encodeName(*path).toStdString(), bytes, error)) {
        platform::AfxMessageBox(u'"' + *path + QStringLiteral("\"\n\n") + QString::fromStdString(error.message()),
                                platform::MB_OK | platform::MB_ICONERROR);
        return std::nullopt;
    }
    return path;
}
