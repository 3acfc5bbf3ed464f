#include "editors/printout.h"

#include "editors/channel_cells.h"
#include "editors/dtmf_encode_system_view.h"
#include "editors/lang_display.h"
#include "editors/parameter_view.h"
#include "image/channel_records.h"
#include "image/torvia_doc.h"
#include "platform/system_locale.h"
#include "res/dialog_templates.h"

#include <QAbstractTextDocumentLayout>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QTextDocument>

namespace {

// The channel list's columns on paper, in this order.
constexpr int kPrintedColumns[] = {0,
                                   kNameColumn,
                                   kRxFrequencyColumn,
                                   kTxFrequencyColumn,
                                   kRxToneColumn,
                                   kTxToneColumn,
                                   kTxPowerColumn,
                                   kBandwidthColumn,
                                   kScanAddColumn};

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

QString ChannelTable(const Image& image) {
    // No cell breaks inside a word: the columns take the width of their
    // longest value, and headings wrap only between words.
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><thead><tr>");
    for (const int column : kPrintedColumns) {
        const QStringList words = LangItem("DCH_GRID_COL", column).split(u' ', Qt::SkipEmptyParts);
        QStringList escaped;
        for (const QString& word : words) escaped.append(Escaped(word));
        html += QStringLiteral("<th style=\"white-space: nowrap\">%1</th>").arg(escaped.join(QStringLiteral("<br>")));
    }
    html += QStringLiteral("</tr></thead>");
    for (int n = 0; n < kChannelCount; ++n) {
        if (!IsChannelInUse(image, n)) continue;
        html += QStringLiteral("<tr>");
        for (const int column : kPrintedColumns) {
            const QString text = column == 0 ? QString::number(n + 1) : ChannelCellText(image, n, column);
            html += QStringLiteral("<td style=\"white-space: nowrap\">%1</td>").arg(Escaped(text));
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// A heading as the first row of its table, spanning `columns`: a table
// keeps its header rows together with its first row, so a heading never
// stays alone at the foot of a page; `section` (the form's title) goes
// above the first group's heading.
QString HeadingRows(const QString& section, const QString& heading, int columns) {
    QString rows;
    if (!section.isEmpty()) {
        rows += QStringLiteral(
                    "<tr><th colspan=\"%1\" align=\"left\"><span style=\"font-size: x-large\">%2</span></th></tr>")
                    .arg(columns)
                    .arg(Escaped(section));
    }
    return rows +
           QStringLiteral("<tr><th colspan=\"%1\" align=\"left\"><span style=\"font-size: large\">%2</span></th></tr>")
               .arg(columns)
               .arg(Escaped(heading));
}

// A form under its title: each group a table of two label and value pairs
// a line, or, for a list, a table under its column titles, each under its
// heading.
QString FormValues(const QString& title, const std::vector<FormGroup>& groups) {
    QString html;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const FormGroup& group = groups[g];
        const QString section = g == 0 ? title : QString();
        if (!group.columnTitles.isEmpty()) {
            html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\" style=\"margin-top: 10px\"><thead>") +
                    HeadingRows(section, group.heading, static_cast<int>(group.columnTitles.size())) +
                    QStringLiteral("<tr>");
            for (const QString& title : group.columnTitles) html += QStringLiteral("<th>%1</th>").arg(Escaped(title));
            html += QStringLiteral("</tr></thead>");
            for (const FormRow& row : group.rows) {
                html += QStringLiteral("<tr><td>%1</td><td><b>%2</b></td></tr>")
                            .arg(Escaped(row.label), Escaped(row.value));
            }
            html += QStringLiteral("</table>");
            continue;
        }
        html += QStringLiteral(
                    "<table cellspacing=\"0\" cellpadding=\"2\" width=\"100%\" style=\"margin-top: 10px\"><thead>") +
                HeadingRows(section, group.heading, 4) + QStringLiteral("</thead>");
        for (std::size_t i = 0; i < group.rows.size(); i += 2) {
            html += QStringLiteral("<tr>");
            for (std::size_t j = i; j < i + 2 && j < group.rows.size(); ++j) {
                html += QStringLiteral("<td width=\"30%\">%1</td><td width=\"20%\"><b>%2</b></td>")
                            .arg(Escaped(group.rows[j].label), Escaped(group.rows[j].value));
            }
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
    }
    return html;
}

}  // namespace

QString PrintoutHtml(const CTorviaDoc& doc, const QString& documentName, const QDate& date) {
    const Image& image = doc.image;
    QString html = QStringLiteral("<html><body>");
    html += QStringLiteral("<h2>%1 &#8212; %2</h2>")
                .arg(Escaped(documentName), Escaped(LanguageLocale().toString(date, QLocale::LongFormat)));
    html += ChannelTable(image);
    html += FormValues(LangItem("TREEMENU_ROOT", 1),
                       PrintedForm(
                           res::SettingsForm(), [&image](int id) { return SettingsFormRows(image, id); },
                           LangString("IDS_PRINT_SWITCHES")));
    html += FormValues(LangItem("TREEMENU_ROOT", 2),
                       PrintedForm(res::DtmfForm(), [&image](int id) { return DtmfFormRows(image, id); },
                                   LangString("IDS_PRINT_DTMF_OPTIONS"),
                                   {LangItem("Phone_System_List", 0), LangItem("Phone_System_List", 1)}));
    return html + QStringLiteral("</body></html>");
}

void SetUpPrintoutPages(const QString& html, QPagedPaintDevice& device) {
    device.setPageSize(
        QPageSize(platform::LocalePaper() == platform::Paper::letter ? QPageSize::Letter : QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    QTextDocument text;
    text.documentLayout()->setPaintDevice(&device);
    text.setHtml(html);
    const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    text.setPageSize(page.size());
    // Tables of the page's width come out a pixel wider than it: only what
    // the document's margins cannot take is too wide.
    if (text.idealWidth() > page.width() + 2 * text.documentMargin()) {
        device.setPageOrientation(QPageLayout::Landscape);
    }
}

void PrintPrintout(const QString& html, QPagedPaintDevice& device) {
    QTextDocument text;
    text.setHtml(html);
    text.print(&device);
}
