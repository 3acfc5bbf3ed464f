#include "editors/parameter_view.h"

#include "editors/apply_lang_to_dialog.h"
#include "editors/choice_entries.h"
#include "editors/code_box.h"
#include "editors/form_columns.h"
#include "editors/freq_edit.h"
#include "editors/lang_display.h"
#include "editors/screen_text.h"
#include "editors/span_edit.h"
#include "editors/store_note.h"
#include "editors/tone_list.h"
#include "image/band_limits.h"
#include "image/band_records.h"
#include "image/setting_paths.h"
#include "image/settings_block.h"
#include "image/torvia_doc.h"
#include "platform/dialog_builder.h"
#include "platform/mdi_child_frame.h"
#include "res/dialog_templates.h"
#include "res/settings_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace {

using namespace res::settings_form;

// A list or check box of the form and the setting it shows: its chosen
// position or check state is the stored value.
struct FieldControl {
    int id;
    PlacedSetting place;

    const SettingField& Setting() const { return *place.setting; }
    // One of the lists of channels in use, whose positions are channels.
    bool ListsChannels() const { return Setting().choices.kind == ChoiceKind::channelsInUse; }
};

// Every control of the form that shows a setting, as the form names it.
const std::vector<FieldControl>& FieldControls() {
    static const std::vector<FieldControl> controls = [] {
        std::vector<FieldControl> found;
        for (const platform::ControlTemplate& control : res::SettingsForm().controls) {
            if (!control.field) continue;
            if (const std::optional<PlacedSetting> place = FindSetting(control.field)) {
                found.push_back({control.id, *place});
            }
        }
        return found;
    }();
    return controls;
}

// The edits and tone boxes of band A and band B.
struct BandEdits {
    int rxFrequency, rxTone, txTone, offset;
};
constexpr BandEdits kBandEdits[kBandCount] = {
    {IDC_RX_FREQUENCY_A, IDC_RX_TONE_A, IDC_TX_TONE_A, IDC_OFFSET_A},
    {IDC_RX_FREQUENCY_B, IDC_RX_TONE_B, IDC_TX_TONE_B, IDC_OFFSET_B},
};

constexpr int kFrequencyLength = 9;  // "136.12500"
constexpr int kToneLength = 5;       // "254.1", "D023N"
// "101.25": a typed hundredth rounds to the nearest tenth instead of being
// cut off by the edit.
constexpr int kFmFrequencyLength = 6;

// The view's own control classes carry no meta-object.
template <class T>
T* Control(const QWidget* view, int id) {
    return dynamic_cast<T*>(platform::GetDlgItem(view, id));
}

const FieldControl& FieldControlOf(int id) { return *std::ranges::find(FieldControls(), id, &FieldControl::id); }

bool IsCheckBox(const SettingField& setting) {
    return setting.choices.kind == ChoiceKind::flag || setting.choices.kind == ChoiceKind::invertedFlag;
}

// A tone as the boxes show it: no tone reads as the language's "none".
QString ToneText(const std::string& tone) {
    return tone.empty() ? LangString("IDS_NONE") : QString::fromStdString(tone);
}

// The value a field control shows: a check box's state as "yes" or "no",
// a list's chosen entry.
QString FieldText(const Image& image, const FieldControl& control) {
    const auto [setting, base] = control.place;
    if (!IsCheckBox(*setting)) return ChoiceText(*setting, Read(image, base, *setting));
    return LangString(IsSettingChecked(image, base, *setting) ? "IDS_YES" : "IDS_NO");
}

}  // namespace

std::vector<FormRow> SettingsFormRows(const Image& image, int controlId) {
    const std::vector<FieldControl>& controls = FieldControls();
    if (const auto field = std::ranges::find(controls, controlId, &FieldControl::id); field != controls.end()) {
        return {{{}, FieldText(image, *field)}};
    }
    for (int band = 0; band < kBandCount; ++band) {
        const BandEdits& ids = kBandEdits[band];
        if (controlId == ids.rxFrequency) return {{{}, QString::fromStdString(FormatVfoFrequency(image, band))}};
        if (controlId == ids.offset) return {{{}, QString::fromStdString(FormatVfoOffset(image, band))}};
        if (controlId == ids.rxTone) return {{{}, ToneText(FormatVfoTone(image, band, Side::receive))}};
        if (controlId == ids.txTone) return {{{}, ToneText(FormatVfoTone(image, band, Side::transmit))}};
    }
    return {};
}

CParameterView::CParameterView(QWidget* parent) : CFormView(res::SettingsForm(), parent) {
    Create();
    fmFrequencyEdit = Control<CSpanEdit>(this, IDC_FM_FREQUENCY);
    for (int band = 0; band < kBandCount; ++band) {
        const BandEdits& ids = kBandEdits[band];
        rxFrequencyEdits[band] = Control<CFreqEdit>(this, ids.rxFrequency);
        offsetEdits[band] = Control<CFreqEdit>(this, ids.offset);
        // "-0.6" is an offset of 0.6 MHz downwards.
        offsetEdits[band]->SetAcceptsSigns(true);
        rxToneBoxes[band] = Control<CCodeBox>(this, ids.rxTone);
        txToneBoxes[band] = Control<CCodeBox>(this, ids.txTone);
    }
    ConnectHandlers();
}

CParameterView::~CParameterView() {
    // The edits outlive this class's part of the view while the window is
    // torn down; a focus change then must not reach the handlers.
    fmFrequencyEdit->SetKillFocusHandler({});
    for (int band = 0; band < kBandCount; ++band) {
        rxFrequencyEdits[band]->SetKillFocusHandler({});
        offsetEdits[band]->SetKillFocusHandler({});
        rxToneBoxes[band]->SetKillFocusHandler({});
        txToneBoxes[band]->SetKillFocusHandler({});
    }
}

QWidget* CParameterView::CreateControl(const platform::ControlTemplate& control, QWidget* parent) {
    if (control.id == IDC_FM_FREQUENCY) return new CSpanEdit(parent);
    for (const BandEdits& ids : kBandEdits) {
        if (control.id == ids.rxFrequency || control.id == ids.offset) return new CFreqEdit(parent);
        if (control.id == ids.rxTone || control.id == ids.txTone) return new CCodeBox(parent);
    }
    return nullptr;
}

void CParameterView::ConnectHandlers() {
    for (const FieldControl& control : FieldControls()) {
        QWidget* widget = platform::GetDlgItem(this, control.id);
        const int id = control.id;
        if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            connect(box, &QCheckBox::clicked, this,
                    WhileAttached([this, id](bool checked) { OnFieldClicked(id, checked); }));
        } else if (control.ListsChannels()) {
            connect(static_cast<QComboBox*>(widget), &QComboBox::activated, this,
                    WhileAttached([this, id](int position) { OnCurrentChannelChanged(id, position); }));
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            connect(list, &QComboBox::activated, this,
                    WhileAttached([this, id](int position) { OnFieldListChanged(id, position); }));
        }
    }
    fmFrequencyEdit->SetKillFocusHandler(WhileAttached([this] { OnFmFrequencyKillFocus(); }));
    fmFrequencyEdit->installEventFilter(this);
    fmFrequencyEdit->SetKeepsFocus(true);
    for (int band = 0; band < kBandCount; ++band) {
        rxFrequencyEdits[band]->SetKillFocusHandler(WhileAttached([this, band] { OnRxFrequencyKillFocus(band); }));
        offsetEdits[band]->SetKillFocusHandler(WhileAttached([this, band] { OnOffsetKillFocus(band); }));
        rxToneBoxes[band]->SetKillFocusHandler(WhileAttached([this, band] { OnToneKillFocus(band, Side::receive); }));
        txToneBoxes[band]->SetKillFocusHandler(WhileAttached([this, band] { OnToneKillFocus(band, Side::transmit); }));
        rxFrequencyEdits[band]->installEventFilter(this);
        offsetEdits[band]->installEventFilter(this);
        rxFrequencyEdits[band]->SetKeepsFocus(true);
        offsetEdits[band]->SetKeepsFocus(true);
        rxToneBoxes[band]->SetKeepsFocus(true);
        txToneBoxes[band]->SetKeepsFocus(true);
    }
    connect(platform::GetDlgItem<QPushButton>(this, IDC_DEFAULT), &QPushButton::clicked, this,
            WhileAttached([this] { OnDefault(); }));
    connect(platform::GetDlgItem<QPushButton>(this, IDC_CLOSE), &QPushButton::clicked, this, [this] { OnClose(); });
}

CTorviaDoc& CParameterView::Document() const { return *static_cast<CTorviaDoc*>(GetDocument()); }

void CParameterView::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    ResizeParentToFit();
}

void CParameterView::OnUpdate() {
    ApplyLangToDialog(this, TemplateId());
    // The labels take what their texts in this language need, so the form
    // is whole on a small screen.
    SetFormSize(LayOutLabelColumns(*this, res::SettingsForm()));
    for (const FieldControl& control : FieldControls()) {
        if (control.ListsChannels()) continue;  // ShowCurrentChannels fills them
        if (auto* list = platform::GetDlgItem<QComboBox>(this, control.id))
            ShowEntries(*list, ChoiceEntries(control.Setting()));
    }
    fmFrequencyEdit->setMaxLength(kFmFrequencyLength);
    fmFrequencyEdit->minValue = SettingsBlock::kLowestFmFrequency;
    fmFrequencyEdit->maxValue = SettingsBlock::kHighestFmFrequency;
    fmFrequencyEdit->stepValue = 1;
    fmFrequencyEdit->wrapAround = true;
    for (int band = 0; band < kBandCount; ++band) {
        FillToneList(*rxToneBoxes[band]);
        FillToneList(*txToneBoxes[band]);
    }
    ShowSettings();
}

void CParameterView::ShowSettings() {
    const Image& image = Document().image;
    for (const FieldControl& control : FieldControls()) {
        if (control.ListsChannels()) continue;  // ShowCurrentChannels shows them
        const auto [setting, base] = control.place;
        QWidget* widget = platform::GetDlgItem(this, control.id);
        if (IsCheckBox(*setting)) {
            static_cast<QCheckBox*>(widget)->setChecked(IsSettingChecked(image, base, *setting));
        } else {
            const int value = Read(image, base, *setting);
            // A stored value beyond the list (another firmware, a shorter
            // language list) shows no selection and stays as stored.
            auto* list = static_cast<QComboBox*>(widget);
            list->setCurrentIndex(value < list->count() ? value : -1);
        }
    }
    ShowCurrentChannels();
    fmFrequencyEdit->SetTenthsValue(FmFrequency(image), false);
    ShowEditText(fmFrequencyEdit, fmFrequencyEdit->text());
    for (int band = 0; band < kBandCount; ++band) {
        rxFrequencyEdits[band]->setMaxLength(kFrequencyLength);
        ShowEditText(rxFrequencyEdits[band], QString::fromStdString(FormatVfoFrequency(image, band)));
        offsetEdits[band]->setMaxLength(kFrequencyLength);
        ShowEditText(offsetEdits[band], QString::fromStdString(FormatVfoOffset(image, band)));
        rxToneBoxes[band]->ShowStartText(ToneText(FormatVfoTone(image, band, Side::receive)), kToneLength);
        txToneBoxes[band]->ShowStartText(ToneText(FormatVfoTone(image, band, Side::transmit)), kToneLength);
    }
}

void CParameterView::ShowCurrentChannels() {
    const Image& image = Document().image;
    channelPositions = CurrentChannelChoices(image);
    QStringList entries{LangString(SettingsBlock::currentChannel1.choices.leadKey)};
    for (std::size_t position = 1; position < channelPositions.size(); ++position) {
        entries.append(QString::fromStdString(ChannelChoiceText(channelPositions[position])));
    }
    for (const FieldControl& control : FieldControls()) {
        if (!control.ListsChannels()) continue;
        auto* list = platform::GetDlgItem<QComboBox>(this, control.id);
        ShowEntries(*list, entries);
        list->setCurrentIndex(CurrentChannelPosition(channelPositions, Read(image, control.Setting())));
    }
}

void CParameterView::ShowEditText(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    shownTexts[edit] = text;
}

void CParameterView::Store(const std::function<void(Image&)>& store, StepName step) {
    Document().Edit(std::move(step), store);
    ShowSettings();
}

bool CParameterView::EditUnchanged(const QLineEdit* edit) const { return edit->text() == shownTexts.value(edit); }

bool CParameterView::eventFilter(QObject* watched, QEvent* event) {
    // Escape in an edit puts back the shown text before the edit hands the
    // focus on, so leaving it stores nothing.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && shownTexts.contains(edit)) {
            edit->setText(shownTexts.value(edit));
        }
    }
    return CFormView::eventFilter(watched, event);
}

void CParameterView::OnFieldListChanged(int id, int position) {
    const auto [setting, base] = FieldControlOf(id).place;
    if (position < 0) return;
    Store([&](Image& image) { StoreSettingChoice(image, base, *setting, position); });
}

void CParameterView::OnFieldClicked(int id, bool checked) {
    const auto [setting, base] = FieldControlOf(id).place;
    Store([&](Image& image) { StoreSettingChecked(image, base, *setting, checked); });
}

void CParameterView::OnCurrentChannelChanged(int id, int position) {
    if (position < 0 || position >= static_cast<int>(channelPositions.size())) return;
    const SettingField& setting = FieldControlOf(id).Setting();
    Store([&](Image& image) { Write(image, setting, channelPositions[static_cast<std::size_t>(position)]); });
}

// Leaving an edit or tone box whose text did not change stores nothing: a
// band record read from a radio with other band limits, an off-grid
// frequency or an unknown tone stays as it is when the user only looks.

void CParameterView::OnFmFrequencyKillFocus() {
    if (EditUnchanged(fmFrequencyEdit)) return;
    const QString typed = fmFrequencyEdit->text();
    const int tenths = fmFrequencyEdit->ValidateTenths();
    Store([&](Image& image) { SetFmFrequency(image, tenths); });
    NoteNumber(typed, QString::fromStdString(FormatFmFrequency(Document().image)), 1);
}

void CParameterView::OnRxFrequencyKillFocus(int band) {
    if (EditUnchanged(rxFrequencyEdits[band])) return;
    const QString typed = rxFrequencyEdits[band]->text();
    const std::string text = ScreenToNarrow(typed);
    const bool outside = CheckFrequencyRange(text, Document().bandLimits) != kInsideBands;
    Store([&](Image& image) { SetVfoFrequencyText(image, Document().bandLimits, band, text); });
    NoteFrequency(typed, FormatVfoFrequency(Document().image, band), outside);
}

void CParameterView::OnOffsetKillFocus(int band) {
    if (EditUnchanged(offsetEdits[band])) return;
    const QString typed = offsetEdits[band]->text();
    Store([&](Image& image) { SetVfoOffsetText(image, band, ScreenToNarrow(typed)); });
    const QString stored = QString::fromStdString(FormatVfoOffset(Document().image, band));
    if (typed.startsWith(u'-') || typed.startsWith(u'+')) {
        NoteBandOffset(typed, stored);
    } else {
        NoteNumber(typed, stored, 3);
    }
}

void CParameterView::OnToneKillFocus(int band, Side side) {
    CCodeBox* box = side == Side::receive ? rxToneBoxes[band] : txToneBoxes[band];
    const QString shown = box->currentText();
    if (shown == box->startText) return;
    // The "none" entry stores no tone whatever its wording in this language.
    const std::string text = shown == LangString("IDS_NONE") ? std::string() : ScreenToNarrow(shown);
    Store([&](Image& image) { SetVfoToneText(image, band, side, text); });
    NoteTone(NarrowToScreen(text), FormatVfoTone(Document().image, band, side));
}

void CParameterView::OnDefault() { Store(ApplySettingsDefaults, {"IDS_STEP_SETTINGS_DEFAULT", 0, true}); }

void CParameterView::OnClose() {
    if (platform::CMDIChildWnd* frame = GetParentFrame()) frame->close();
}

void CParameterView::mouseReleaseEvent(QMouseEvent* event) {
    // A click on the form's background ends an open edit: the control that
    // had the focus loses it and stores its text.
    if (event->button() == Qt::LeftButton) {
        platform::GetDlgItem(this, IDC_BASIC_SETTINGS)->setFocus(Qt::MouseFocusReason);
    }
    CFormView::mouseReleaseEvent(event);
}

void CParameterView::showEvent(QShowEvent* event) {
    CFormView::showEvent(event);
    if (!isAncestorOf(QApplication::focusWidget())) {
        platform::GetDlgItem(this, IDC_SQUELCH_LEVEL)->setFocus(Qt::OtherFocusReason);
    }
}
