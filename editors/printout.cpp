#include "editors/printout.h"

#include "editors/channel_cells.h"
#include "editors/dtmf_encode_system_view.h"
#include "editors/lang_display.h"
#include "editors/parameter_view.h"
#include "image/channel_records.h"
#include "image/torvia_doc.h"
#include "platform/grid_ctrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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

// A form's values as it shows them: each group box a heading, each list,
// edit or check box a row with the label left of it (a check box labels
// itself). Hidden controls are left out.
QString FormValues(const QWidget& form) {
    QString html;
    QString label;
    QStringList cells;
    auto closeTable = [&] {
        if (cells.isEmpty()) return;
        html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">");
        for (qsizetype i = 0; i < cells.size(); i += 4) {
            html += QStringLiteral("<tr>") + cells.mid(i, 4).join(QString()) + QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
        cells.clear();
    };
    auto addRow = [&](const QString& name, const QString& value) {
        cells << QStringLiteral("<td width=\"30%\">%1</td>").arg(Escaped(name))
              << QStringLiteral("<td width=\"20%\"><b>%1</b></td>").arg(Escaped(value));
        label.clear();
    };
    for (QObject* child : form.children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isHidden()) continue;
        if (auto* group = qobject_cast<QGroupBox*>(control)) {
            closeTable();
            html += QStringLiteral("<h3>%1</h3>").arg(Escaped(group->title()));
        } else if (auto* text = qobject_cast<QLabel*>(control)) {
            label = text->text();
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            const QString name = box->text().isEmpty() ? label : QString(box->text()).remove(u'&');
            addRow(name, LangString(box->isChecked() ? "IDS_YES" : "IDS_NO"));
        } else if (auto* list = qobject_cast<QComboBox*>(control)) {
            addRow(label, list->currentText());
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            addRow(label, edit->text());
        }
    }
    closeTable();
    return html;
}

// The DTMF codes that are set, as the DTMF form's code list shows them.
QString DtmfCodes(const QWidget& form) {
    QString html;
    for (QObject* child : form.children()) {
        auto* grid = dynamic_cast<platform::CGridCtrl*>(child);
        if (!grid) continue;
        html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\"><tr><th>%1</th><th>%2</th></tr>")
                    .arg(Escaped(LangItem("Phone_System_List", 0)), Escaped(LangItem("Phone_System_List", 1)));
        for (int row = 1; row < grid->GetRowCount(); ++row) {
            const QString code = grid->GetItemText(row, 1);
            if (code.isEmpty()) continue;
            html += QStringLiteral("<tr><td>%1</td><td><b>%2</b></td></tr>").arg(row).arg(Escaped(code));
        }
        html += QStringLiteral("</table>");
    }
    return html;
}

}  // namespace

QString PrintoutHtml(const CTorviaDoc& doc, const QString& documentName, const QDate& date) {
    // The forms show a copy: displaying corrects values as the editors do
    // (a backlight level from other firmware), which must not change the
    // document being printed.
    CTorviaDoc shown(doc.settingsFile);
    shown.image = doc.image;
    shown.uhfLowerLimit = doc.uhfLowerLimit;
    shown.uhfUpperLimit = doc.uhfUpperLimit;
    shown.vhfLowerLimit = doc.vhfLowerLimit;
    shown.vhfUpperLimit = doc.vhfUpperLimit;
    CParameterView settings;
    settings.AttachDocument(&shown);
    settings.OnUpdate();
    CDtmfEncodeSystemView dtmf;
    dtmf.AttachDocument(&shown);
    dtmf.OnUpdate();

    QString html = QStringLiteral("<html><body>");
    html += QStringLiteral("<h2>%1 &#8212; %2</h2>")
                .arg(Escaped(documentName), Escaped(QLocale().toString(date, QLocale::LongFormat)));
    html += ChannelTable(doc.image);
    html += QStringLiteral("<h2>%1</h2>").arg(Escaped(LangItem("TREEMENU_ROOT", 1)));
    html += FormValues(settings);
    html += QStringLiteral("<h2>%1</h2>").arg(Escaped(LangItem("TREEMENU_ROOT", 2)));
    html += DtmfCodes(dtmf) + FormValues(dtmf);
    return html + QStringLiteral("</body></html>");
}

void PrintPrintout(const QString& html, QPagedPaintDevice& device) {
    QTextDocument text;
    text.setHtml(html);
    text.print(&device);
}

QPageSize LocalePaperSize() {
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}
