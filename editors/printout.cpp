#include "editors/printout.h"

#include "editors/channel_cells.h"
#include "editors/dtmf_encode_system_view.h"
#include "editors/lang_display.h"
#include "editors/parameter_view.h"
#include "image/channel_records.h"
#include "image/torvia_doc.h"
#include "platform/system_locale.h"
#include "res/dialog_templates.h"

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
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><thead><tr>");
    for (const int column : kPrintedColumns) {
        html += QStringLiteral("<th>%1</th>").arg(Escaped(LangItem("DCH_GRID_COL", column)));
    }
    html += QStringLiteral("</tr></thead>");
    for (int n = 0; n < kChannelCount; ++n) {
        if (!IsChannelInUse(image, n)) continue;
        html += QStringLiteral("<tr>");
        for (const int column : kPrintedColumns) {
            const QString text = column == 0 ? QString::number(n + 1) : ChannelCellText(image, n, column);
            html += QStringLiteral("<td>%1</td>").arg(Escaped(text));
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// A form's groups: each a heading, then its rows in a table of two label
// and value pairs a line, or, for a list, a table under its column titles.
QString FormValues(const std::vector<FormGroup>& groups) {
    QString html;
    for (const FormGroup& group : groups) {
        html += QStringLiteral("<h3>%1</h3>").arg(Escaped(group.heading));
        if (!group.columnTitles.isEmpty()) {
            html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\"><tr>");
            for (const QString& title : group.columnTitles) html += QStringLiteral("<th>%1</th>").arg(Escaped(title));
            html += QStringLiteral("</tr>");
            for (const FormRow& row : group.rows) {
                html += QStringLiteral("<tr><td>%1</td><td><b>%2</b></td></tr>")
                            .arg(Escaped(row.label), Escaped(row.value));
            }
            html += QStringLiteral("</table>");
            continue;
        }
        html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">");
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

// The date in the printout's language: the user's own locale where it
// speaks that language (an English date as the user's English writes it).
QLocale PrintLocale() {
    const QString name = LangString("IDS_PRINT_LOCALE");
    if (name.isEmpty()) return {};
    const QLocale language(name);
    return QLocale().language() == language.language() ? QLocale() : language;
}

}  // namespace

QString PrintoutHtml(const CTorviaDoc& doc, const QString& documentName, const QDate& date) {
    const Image& image = doc.image;
    QString html = QStringLiteral("<html><body>");
    html += QStringLiteral("<h2>%1 &#8212; %2</h2>")
                .arg(Escaped(documentName), Escaped(PrintLocale().toString(date, QLocale::LongFormat)));
    html += ChannelTable(image);
    html += QStringLiteral("<h2>%1</h2>").arg(Escaped(LangItem("TREEMENU_ROOT", 1)));
    html += FormValues(PrintedForm(
        res::SettingsForm(), [&image](int id) { return SettingsFormRows(image, id); },
        LangString("IDS_PRINT_SWITCHES")));
    html += QStringLiteral("<h2>%1</h2>").arg(Escaped(LangItem("TREEMENU_ROOT", 2)));
    html += FormValues(PrintedForm(res::DtmfForm(), [&image](int id) { return DtmfFormRows(image, id); },
                                   LangString("IDS_PRINT_DTMF_OPTIONS"),
                                   {LangItem("Phone_System_List", 0), LangItem("Phone_System_List", 1)}));
    return html + QStringLiteral("</body></html>");
}

void PrintPrintout(const QString& html, QPagedPaintDevice& device) {
    QTextDocument text;
    text.setHtml(html);
    text.print(&device);
}

QPageSize LocalePaperSize() {
    return QPageSize(platform::LocalePaper() == platform::Paper::letter ? QPageSize::Letter : QPageSize::A4);
}
