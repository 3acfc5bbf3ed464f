/*
 * Runs the whole import again at each change of a check box and rebuilds the report from that run,
 * so the lines on show and the image handed out on OK belong together. The document is only read,
 * as the base of the comparison.
 */
#include "desktop/channel_import_dlg.h"

#include "desktop/channel_list_texts.h"
#include "editors/apply_lang_to_dialog.h"
#include "image/image_fields.h"
#include "image/torvia_doc.h"
#include "res/dialog_templates.h"

#include <QCheckBox>
#include <QListWidget>

// The document is kept by reference and must outlive the dialog; the list is the dialog's own,
// because every run reads it again.
CChannelImportDlg::CChannelImportDlg(const CTorviaDoc& doc, ChannelList list, QWidget* parent)
    : CDialog(res::ChannelImportDialog(), parent), doc(doc), list(std::move(list)) {}

bool CChannelImportDlg::OnInitDialog() {
    ApplyLangToDialog(this, res::IDD_CHANNEL_IMPORT);
    for (const int box : {IDC_APPEND, IDC_REPLACE}) {
        connect(platform::GetDlgItem<QCheckBox>(this, box), &QCheckBox::toggled, this, [this] { ShowReport(); });
    }
    // No box has been toggled yet, so this first run fills `result`; without it an immediate OK
    // would hand out a default one.
    ShowReport();
    return true;
}

void CChannelImportDlg::ShowReport() {
    const bool append = platform::GetDlgItem<QCheckBox>(this, IDC_APPEND)->isChecked();
    auto* replace = platform::GetDlgItem<QCheckBox>(this, IDC_REPLACE);
    // Rows put into the empty channels leave every channel in use as it is.
    replace->setEnabled(!append);
    // A disabled box keeps its check mark, so `append` is tested as well: with both checked, the
    // rows are appended and `replacing` is false.
    const bool replacing = !append && replace->isChecked();
    result = ImportChannelsCsv(doc, list,
                               append      ? CsvPlacement::append
                               : replacing ? CsvPlacement::replace
                                           : CsvPlacement::byLocation);
    platform::SetWindowText(platform::GetDlgItem(this, IDC_SUMMARY), ChannelListSummary(result));
    auto* report = platform::GetDlgItem<QListWidget>(this, IDC_REPORT);
    report->clear();
    if (const QString unlisted = ChannelListUnlistedText(result, replacing); !unlisted.isEmpty()) {
        report->addItem(unlisted);
    }
    for (const CsvReportEntry& entry : result.report) report->addItem(ChannelListReportLine(entry));
    // Then what the import would change, field by field.
    for (const ImageDifference& difference : DifferencesByArea(doc.image, result.image))
        report->addItem(QString::fromStdString(ChangeText(difference)));
}
