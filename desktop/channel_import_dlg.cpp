#include "desktop/channel_import_dlg.h"

#include "desktop/channel_list_texts.h"
#include "editors/apply_lang_to_dialog.h"
#include "res/dialog_templates.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

CChannelImportDlg::CChannelImportDlg(const CTorviaDoc& doc, std::string list, QWidget* parent)
    : CDialog(res::ChannelImportDialog(), parent), doc(doc), list(std::move(list)) {}

bool CChannelImportDlg::OnInitDialog() {
    ApplyLangToDialog(this, res::IDD_CHANNEL_IMPORT);
    connect(platform::GetDlgItem<QCheckBox>(this, IDC_APPEND), &QCheckBox::toggled, this, [this] { ShowReport(); });
    ShowReport();
    return true;
}

void CChannelImportDlg::ShowReport() {
    const bool append = platform::GetDlgItem<QCheckBox>(this, IDC_APPEND)->isChecked();
    result = ImportChannelsCsv(doc, list, append ? CsvPlacement::append : CsvPlacement::byLocation);
    platform::GetDlgItem<QLabel>(this, IDC_SUMMARY)->setText(ChannelListSummary(result));
    auto* report = platform::GetDlgItem<QListWidget>(this, IDC_REPORT);
    report->clear();
    for (const CsvReportEntry& entry : result.report) report->addItem(ChannelListReportLine(entry));
}
