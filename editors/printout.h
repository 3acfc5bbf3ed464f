#pragma once
// The document on paper, as radio owners keep it with the radio or hand it
// to a group: a title with the document's name and the date; the channels in
// use as a table of the channel list's columns that matter on paper, its
// header row repeated on every page; then the values of the settings form
// and the DTMF form, each with its label as the form shows it. All texts in
// the current language.

#include <QDate>
#include <QPageSize>
#include <QString>

class CTorviaDoc;
class QPagedPaintDevice;

// The printout as rich text.
QString PrintoutHtml(const CTorviaDoc& doc, const QString& documentName, const QDate& date);

// Lays `html` out on the pages of `device` (portrait, fitted to its width),
// rows never split across pages, the pages numbered.
void PrintPrintout(const QString& html, QPagedPaintDevice& device);

// The pages for the printout `html`: the paper of the user's LC_PAPER
// locale (Letter or A4), portrait, or landscape when the widest table (its
// columns as wide as their longest value) does not fit across a portrait
// page. A print dialog shown afterwards offers what this chose.
void SetUpPrintoutPages(const QString& html, QPagedPaintDevice& device);
