/*
 * Builds one check box and one value control per channel column and, on OK, collects the checked
 * ones into a BulkChange. The column number drives everything: added to a base id it finds both
 * controls, and it also picks the label, the list entries and the field of the result. Frequencies
 * are line edits and are checked before they are accepted; the other columns are combo boxes. A
 * refused frequency keeps the dialog open, so the caller should read Change() only after the
 * dialog ended with OK.
 */
#include "desktop/bulk_edit_dlg.h"

#include "core/lang_text.h"
#include "editors/apply_lang_to_dialog.h"
#include "editors/channel_cells.h"
#include "editors/lang_display.h"
#include "editors/screen_text.h"
#include "editors/tone_list.h"
#include "image/channel_csv_row.h"
#include "image/channel_records.h"
#include "platform/message_box.h"
#include "platform/spoken_name.h"
#include "res/dialog_templates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

// The dialog template numbers its controls by list column. If the two numberings drifted apart, a
// value would be stored in another field than its label names, so a mismatch stops the build.
static_assert(res::kBulkRxColumn == kRxFrequencyColumn && res::kBulkTxColumn == kTxFrequencyColumn);
static_assert(res::kBulkRxToneColumn == kRxToneColumn && res::kBulkTxToneColumn == kTxToneColumn);
static_assert(res::kBulkLastColumn == kLastOptionColumn, "a line for every list column");

CBulkEditDlg::CBulkEditDlg(int channels, QWidget* parent)
    : CDialog(res::BulkEditDialog(), parent), channels(channels) {}

bool CBulkEditDlg::OnInitDialog() {
    ApplyLangToDialog(this, res::IDD_BULK_EDIT);
    setWindowTitle(LangString(CountedKey("IDS_BULK_TITLE", channels).c_str()).arg(channels));
    // The heading above the check boxes labels none of them.
    platform::GetDlgItem<QLabel>(this, res::IDC_BULK_PROMPT)->setBuddy(nullptr);
    for (int column = res::kBulkFirstColumn; column <= res::kBulkLastColumn; ++column) {
        auto* check = platform::GetDlgItem<QCheckBox>(this, res::IDC_BULK_CHECK + column);
        QWidget* value = platform::GetDlgItem(this, res::IDC_BULK_VALUE + column);
        check->setText(LangItem("DCH_GRID_COL", column));
        // The check box is read by its own title, not by the heading above
        // it; the control takes the field's name too.
        check->setAccessibleName(platform::SpokenText(check->text()));
        platform::SetSpokenName(*value, platform::SpokenText(check->text()));
        if (auto* list = qobject_cast<QComboBox*>(value)) {
            if (column == kRxToneColumn || column == kTxToneColumn) {
                FillToneList(*list);
            } else {
                list->addItems(OptionEntries(column));
            }
        }
        // Matches the check box's unchecked start; from then on the toggled signal keeps the two
        // in step.
        value->setEnabled(false);
        connect(check, &QCheckBox::toggled, value, &QWidget::setEnabled);
    }
    return true;
}

std::optional<std::string> CBulkEditDlg::FrequencyOf(QLineEdit& edit, bool transmit) {
    const QString typed = edit.text().trimmed();
    // Receive only is a choice of its own, never what an empty field means:
    // an empty receive frequency would empty the channels.
    if (transmit && typed.compare(QStringLiteral("off"), Qt::CaseInsensitive) == 0) return std::string();
    const std::string text = ScreenToNarrow(typed);
    // A leading sign marks an offset in the transmit field only. For "+0.6" the check sees "0.6",
    // but the text returned keeps its sign; in the receive field the sign goes into the check with
    // the rest.
    const bool offset = transmit && (text.starts_with('+') || text.starts_with('-'));
    if (IsMegahertzText(offset ? std::string_view(text).substr(1) : std::string_view(text))) return text;
    const QString field =
        platform::SpokenText(platform::GetDlgItem<QCheckBox>(
                                 this, res::IDC_BULK_CHECK + (transmit ? kTxFrequencyColumn : kRxFrequencyColumn))
                                 ->text());
    platform::MessageBox(this,
                         typed.isEmpty() ? LangString(transmit ? "IDS_BULK_TX_EMPTY" : "IDS_BULK_RX_EMPTY").arg(field)
                                         : LangString("IDS_BULK_NO_FREQUENCY").arg(typed, field),
                         windowTitle(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
    edit.setFocus(Qt::OtherFocusReason);
    return std::nullopt;
}

void CBulkEditDlg::OnOK() {
    // Starts afresh at each press: an earlier OK that stopped at a bad frequency may have left
    // fields that the user has since unchecked.
    change = {};
    for (int column = res::kBulkFirstColumn; column <= res::kBulkLastColumn; ++column) {
        if (!platform::GetDlgItem<QCheckBox>(this, res::IDC_BULK_CHECK + column)->isChecked()) continue;
        QWidget* value = platform::GetDlgItem(this, res::IDC_BULK_VALUE + column);
        if (auto* edit = qobject_cast<QLineEdit*>(value)) {
            const std::optional<std::string> frequency = FrequencyOf(*edit, column == kTxFrequencyColumn);
            // FrequencyOf has already told the user and moved the focus, so leaving without
            // EndDialog is enough to let the entry be corrected. An empty string is not a failure
            // here: it is the transmit field's "off".
            if (!frequency) return;
            (column == kRxFrequencyColumn ? change.rxFrequency : change.txFrequency) = *frequency;
        } else if (column == kRxToneColumn || column == kTxToneColumn) {
            // The "none" entry stores no tone whatever its wording in this language.
            const QString shown = static_cast<QComboBox*>(value)->currentText();
            const std::string tone = shown == LangString("IDS_NONE") ? std::string() : ScreenToNarrow(shown);
            (column == kRxToneColumn ? change.rxTone : change.txTone) = tone;
        } else {
            // Options are passed on as the position in the list that OptionEntries filled, so they
            // do not depend on the language shown.
            change.options[column] = static_cast<QComboBox*>(value)->currentIndex();
        }
    }
    EndDialog(platform::IDOK);
}
