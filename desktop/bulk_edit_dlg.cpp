#include "desktop/bulk_edit_dlg.h"

#include "editors/apply_lang_to_dialog.h"
#include "editors/channel_cells.h"
#include "editors/lang_display.h"
#include "editors/screen_text.h"
#include "editors/tone_list.h"
#include "image/channel_records.h"
#include "platform/spoken_name.h"
#include "res/dialog_templates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

static_assert(res::kBulkRxColumn == kRxFrequencyColumn && res::kBulkTxColumn == kTxFrequencyColumn);
static_assert(res::kBulkRxToneColumn == kRxToneColumn && res::kBulkTxToneColumn == kTxToneColumn);
static_assert(res::kBulkLastColumn == kLastOptionColumn, "a line for every list column");

CBulkEditDlg::CBulkEditDlg(int channels, QWidget* parent)
    : CDialog(res::BulkEditDialog(), parent), channels(channels) {}

bool CBulkEditDlg::OnInitDialog() {
    ApplyLangToDialog(this, res::IDD_BULK_EDIT);
    setWindowTitle(LangString("IDS_BULK_TITLE").arg(channels));
    for (int column = res::kBulkFirstColumn; column <= res::kBulkLastColumn; ++column) {
        auto* check = platform::GetDlgItem<QCheckBox>(this, res::IDC_BULK_CHECK + column);
        QWidget* value = platform::GetDlgItem(this, res::IDC_BULK_VALUE + column);
        check->setText(LangItem("DCH_GRID_COL", column));
        // The control takes the field's name for a screen reader.
        platform::SetSpokenName(*value, platform::SpokenText(check->text()));
        if (auto* list = qobject_cast<QComboBox*>(value)) {
            if (column == kRxToneColumn || column == kTxToneColumn) {
                FillToneList(*list);
            } else {
                list->addItems(OptionEntries(column));
            }
        }
        value->setEnabled(false);
        connect(check, &QCheckBox::toggled, value, &QWidget::setEnabled);
    }
    return true;
}

void CBulkEditDlg::OnOK() {
    change = {};
    for (int column = res::kBulkFirstColumn; column <= res::kBulkLastColumn; ++column) {
        if (!platform::GetDlgItem<QCheckBox>(this, res::IDC_BULK_CHECK + column)->isChecked()) continue;
        QWidget* value = platform::GetDlgItem(this, res::IDC_BULK_VALUE + column);
        if (auto* edit = qobject_cast<QLineEdit*>(value)) {
            const std::string text = ScreenToNarrow(edit->text().trimmed());
            // An empty receive frequency would empty the channels: it sets nothing.
            if (column == kRxFrequencyColumn && !text.empty()) change.rxFrequency = text;
            if (column == kTxFrequencyColumn) change.txFrequency = text;
        } else if (column == kRxToneColumn || column == kTxToneColumn) {
            // The "none" entry stores no tone whatever its wording in this language.
            const QString shown = static_cast<QComboBox*>(value)->currentText();
            const std::string tone = shown == LangString("IDS_NONE") ? std::string() : ScreenToNarrow(shown);
            (column == kRxToneColumn ? change.rxTone : change.txTone) = tone;
        } else {
            change.options[column] = static_cast<QComboBox*>(value)->currentIndex();
        }
    }
    EndDialog(platform::IDOK);
}
