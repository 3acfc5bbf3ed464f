#pragma once
// File -> Print..., Print Preview... and Export as PDF...: the printout of
// the document (channels in use, settings, DTMF codes) on the user's paper,
// portrait, in the language in use.

#include <QString>
#include <optional>

class CTorviaDoc;
class QWidget;

void PrintDocument(QWidget* owner, const CTorviaDoc& doc, const QString& documentName);
void PreviewDocument(QWidget* owner, const CTorviaDoc& doc, const QString& documentName);
// Asks for a file name and writes the printout there as a PDF; the name of
// the file written, or nothing when the user cancelled or the write failed
// (which is reported).
std::optional<QString> ExportDocumentPdf(QWidget* owner, const CTorviaDoc& doc, const QString& documentName);
