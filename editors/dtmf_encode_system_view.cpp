/*
 * Shows the DTMF part of the document's image in a code grid and a set of side controls, and
 * stores what the user changes through the document's Edit. A code goes from the grid's edit
 * request to the code editor laid over the cell, and back into the image when that editor loses
 * the focus. The side controls are all driven by one table, which pairs each control with its
 * setting for wiring, filling, showing and storing. After a store the controls are filled again
 * from the image, so they show what was stored and not what was typed.
 */
#include "editors/dtmf_encode_system_view.h"

#include "editors/apply_lang_to_dialog.h"
#include "editors/choice_entries.h"
#include "editors/current_document.h"
#include "editors/editor_frames.h"
#include "editors/lang_display.h"
#include "editors/radio_edit.h"
#include "editors/span_edit.h"
#include "editors/store_note.h"
#include "image/dtmf_block.h"
#include "image/option_lists.h"
#include "platform/dialog_builder.h"
#include "platform/grid_ctrl.h"
#include "platform/mdi_child_frame.h"
#include "platform/message_box.h"
#include "platform/spoken_name.h"
#include "platform/up_down_control.h"
#include "res/dtmf_form.h"
#include "res/main_menu.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <utility>

namespace {

// Row 0 holds the column titles, rows 1-15 the codes; column 0 the code
// numbers, column 1 the codes.
constexpr int kRows = DtmfBlock::kCodeCount + 1;
constexpr int kColumns = 2;
constexpr int kCodeColumn = 1;
constexpr int kColumnWidths[kColumns] = {40, 140};
constexpr int kTitleRowHeight = 20;
constexpr int kCodeRowHeight = 18;

constexpr int kCentredFormat = Qt::AlignCenter | Qt::TextSingleLine;
constexpr int kCodeFormat = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

// The controls beside the grid, in the order they are shown, each with the
// setting it edits; a time has its spin button.
struct SideControl {
    // The setting's kind must fit the class of the control with this ID, because ShowSetting casts
    // by kind without checking.
    int id;
    const DtmfSetting& setting;
    // 0 for a control without a spin button; ConnectHandlers reads it for times alone.
    int spinId = 0;
};
constexpr SideControl kSideControls[] = {
    {res::IDC_DTMF_LOCAL_ID, DtmfSettingOf(DtmfBlock::localId)},
    {res::IDC_DTMF_PTT_PRESS, DtmfSettingOf(DtmfBlock::sendOnPttPress)},
    {res::IDC_DTMF_PTT_RELEASE, DtmfSettingOf(DtmfBlock::sendOnPttRelease)},
    {res::IDC_DTMF_DURATION, DtmfSettingOf(DtmfBlock::digitDuration), res::IDC_DTMF_DURATION_SPIN},
    {res::IDC_DTMF_INTERVAL, DtmfSettingOf(DtmfBlock::digitInterval), res::IDC_DTMF_INTERVAL_SPIN},
    {res::IDC_DTMF_GROUP_CALL, DtmfSettingOf(DtmfBlock::groupCallCode)},
};

// The entries of a list setting; the position of an entry is the value stored.
QStringList ListEntries(DtmfKind kind) {
    if (kind == DtmfKind::noYes) return {LangString("IDS_NO"), LangString("IDS_YES")};
    QStringList entries;
    for (const std::string& digit : GroupCallCodeTexts()) entries.append(QString::fromStdString(digit));
    return entries;
}

// Lists must have their entries before this runs, as the value is checked against the list's
// current length: with two entries 1 selects the second, and in a list still empty every value
// selects nothing.
void ShowSetting(QWidget* control, const DtmfSetting& setting, const Image& image) {
    switch (setting.kind) {
    case DtmfKind::digits: {
        auto* edit = static_cast<CRadioEdit*>(control);
        edit->charSet = CRadioEdit::kDtmfSymbols;
        edit->setMaxLength(DtmfBlock::kCodeLength);
        edit->ShowText(QString::fromStdString(FormatDtmfDigits(image, setting.field)));
        break;
    }
    case DtmfKind::noYes:
    case DtmfKind::digitList: {
        auto* list = static_cast<QComboBox*>(control);
        // A value past the list (0xFF in a blank radio) selects nothing.
        const int value = Read(image, setting.field);
        list->setCurrentIndex(value < list->count() ? value : -1);
        break;
    }
    case DtmfKind::time:
        // 0xFF shows as 2630 ms until the user changes the time.
        static_cast<CSpanEdit*>(control)->SetIntValue(false, DtmfTimeToMs(Read(image, setting.field)));
        break;
    }
}

// The printout's counterpart of ShowSetting, which needs no controls. QStringList::value gives an
// empty text for a position past the end, so 0xFF in a no/yes setting prints blank.
QString SettingText(const DtmfSetting& setting, const Image& image) {
    const int value = Read(image, setting.field);
    switch (setting.kind) {
    case DtmfKind::digits: return QString::fromStdString(FormatDtmfDigits(image, setting.field));
    case DtmfKind::noYes:
    case DtmfKind::digitList: return ListEntries(setting.kind).value(value);
    case DtmfKind::time: return QString::number(DtmfTimeToMs(value));
    }
    return {};
}

}  // namespace

// Works from the image alone, without a view. Empty codes are left out but the others keep their
// slot numbers: with only slots 0 and 2 set, the rows are numbered 1 and 3.
std::vector<FormRow> DtmfFormRows(const Image& image, int controlId) {
    if (controlId == res::IDC_DTMF_CODE_GRID) {
        std::vector<FormRow> codes;
        for (int slot = 0; slot < DtmfBlock::kCodeCount; ++slot) {
            const std::string code = FormatDtmfCodeAt(image, slot);
            if (!code.empty()) codes.push_back({QString::number(slot + 1), QString::fromStdString(code)});
        }
        return codes;
    }
    // An ID missing from the table, such as a button's, gives no rows.
    const auto control = std::ranges::find(kSideControls, controlId, &SideControl::id);
    if (control == std::end(kSideControls)) return {};
    return {{{}, SettingText(control->setting, image)}};
}

// The order matters: Create() has to make the controls before DoDataExchange can look them up, and
// the lines after that use the pointers it sets. Create() is called in this constructor's body,
// where a virtual call already reaches this class's CreateControl.
CDtmfEncodeSystemView::CDtmfEncodeSystemView(QWidget* parent) : CFormView(res::DtmfForm(), parent) {
    Create();
    DoDataExchange();
    // Enter or Escape in an edit, and a click on the form's background, hand
    // the focus to the code list, ready for the next code.
    setFocusProxy(grid);
    platform::GetDlgItem(this, res::IDC_DTMF_CODE_GROUP)->setFocusProxy(grid);
    // Tab goes on to the local ID and the options instead of walking the codes.
    grid->SetTabWalksCells(false);
    ConnectHandlers();
}

CDtmfEncodeSystemView::~CDtmfEncodeSystemView() {
    // The edits outlive this class's part of the view while the window is
    // torn down; a focus change then must not reach the handlers.
    codeEditor->SetKillFocusHandler({});
    // Each cast gives null for a control of another class, so the lists, which have no focus
    // handler, are passed over.
    for (const SideControl& control : kSideControls) {
        QWidget* widget = platform::GetDlgItem(this, control.id);
        if (auto* edit = dynamic_cast<CRadioEdit*>(widget)) edit->SetKillFocusHandler({});
        if (auto* edit = dynamic_cast<CSpanEdit*>(widget)) edit->SetKillFocusHandler({});
    }
}

// The classes chosen here must agree with the casts elsewhere: digits settings need a CRadioEdit,
// times a CSpanEdit. A further control of either kind needs its ID added here as well as in the
// table.
QWidget* CDtmfEncodeSystemView::CreateControl(const platform::ControlTemplate& control, QWidget* parent) {
    switch (control.id) {
    case res::IDC_DTMF_CODE_GRID: return new platform::CGridCtrl(parent);
    case res::IDC_DTMF_CODE_EDITOR:
    case res::IDC_DTMF_LOCAL_ID: return new CRadioEdit(parent);
    case res::IDC_DTMF_DURATION:
    case res::IDC_DTMF_INTERVAL: return new CSpanEdit(parent);
    default: return nullptr;
    }
}

void CDtmfEncodeSystemView::DoDataExchange() {
    grid = dynamic_cast<platform::CGridCtrl*>(platform::GetDlgItem(this, res::IDC_DTMF_CODE_GRID));
    codeEditor = dynamic_cast<CRadioEdit*>(platform::GetDlgItem(this, res::IDC_DTMF_CODE_EDITOR));
}

void CDtmfEncodeSystemView::ConnectHandlers() {
    grid->SetBeginEditHandler([this](const platform::GridEditRequest& request) { OnBeginEdit(request); });
    grid->SetFocusChangedHandler([this](const platform::CCellID& cell) { OnFocusCellChanged(cell); });
    codeEditor->SetKillFocusHandler([this] { OnCodeKillFocus(); });
    codeEditor->installEventFilter(this);
    for (const SideControl& control : kSideControls) {
        // The handlers capture this by reference. That outlasts the loop because it names the
        // setting the constexpr table refers to, which has static storage, and not a local copy.
        const DtmfSetting& setting = control.setting;
        QWidget* widget = platform::GetDlgItem(this, control.id);
        switch (setting.kind) {
        case DtmfKind::digits: {
            auto* edit = dynamic_cast<CRadioEdit*>(widget);
            edit->SetKillFocusHandler([this, edit, &setting] { OnDigitsKillFocus(edit, setting); });
            edit->SetKeepsFocus(true);
            break;
        }
        case DtmfKind::noYes:
        case DtmfKind::digitList:
            // Only the user's choice stores; refilling the list does not.
            connect(qobject_cast<QComboBox*>(widget), &QComboBox::activated, this,
                    [this, &setting](int index) { OnListSelected(index, setting); });
            break;
        case DtmfKind::time: {
            auto* edit = dynamic_cast<CSpanEdit*>(widget);
            edit->SetKillFocusHandler([this, edit, &setting] { OnTimeKillFocus(edit, setting); });
            edit->SetKeepsFocus(true);
            connect(platform::GetDlgItem<platform::CUpDownControl>(this, control.spinId),
                    &platform::CUpDownControl::DeltaPos, this,
                    [this, edit, &setting](int delta) { OnTimeDeltaPos(edit, setting, delta); });
            break;
        }
        }
    }
    connect(platform::GetDlgItem<QPushButton>(this, res::IDC_DTMF_DEFAULT), &QPushButton::clicked, this,
            [this] { OnDefaults(); });
    connect(platform::GetDlgItem<QPushButton>(this, res::IDC_DTMF_CLOSE), &QPushButton::clicked, this,
            [this] { OnClose(); });
}

void CDtmfEncodeSystemView::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    ResizeParentToFit();
}

// The lists' entries must be in place before ShowDtmfSettings selects among them. Titles and
// entries are fetched again at each update, so they follow the texts LangString and LangItem give
// at that time.
void CDtmfEncodeSystemView::OnUpdate() {
    ApplyLangToDialog(this, TemplateId());
    SetupSideControls();
    SetupDtmfGrid();
    ShowDtmfSettings();
}

// Only times and lists are prepared here; the local ID gets its character set and length in
// ShowSetting.
void CDtmfEncodeSystemView::SetupSideControls() {
    for (const SideControl& control : kSideControls) {
        QWidget* widget = platform::GetDlgItem(this, control.id);
        if (auto* spin = dynamic_cast<CSpanEdit*>(widget)) {
            spin->minValue = DtmfBlock::kShortestTimeMs;
            spin->maxValue = DtmfBlock::kLongestTimeMs;
            spin->stepValue = DtmfBlock::kTimeStepMs;
            spin->wrapAround = true;
            spin->specialText.clear();
            // Four characters are enough even for 2630, the text shown for 0xFF.
            spin->setMaxLength(4);
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            ShowEntries(*list, ListEntries(control.setting.kind));
        }
    }
}

void CDtmfEncodeSystemView::SetupDtmfGrid() {
    // The row count tells whether the grid has been sized; later updates skip this block and only
    // renew titles, numbers and codes.
    if (grid->GetRowCount() != kRows) {
        if (!grid->SetRowCount(kRows) || !grid->SetColumnCount(kColumns) || !grid->SetFixedRowCount(1) ||
            !grid->SetFixedColumnCount(0)) {
            platform::AfxMessageBox(QString::fromUtf8(res::kOutOfMemory), platform::MB_ICONERROR);
            return;
        }
        // A focus row of -1 is ignored by OnFocusCellChanged, so currentCodeRow keeps its value
        // here.
        grid->SetFocusCell(-1, -1);
        for (int c = 0; c < kColumns; ++c) grid->SetColumnWidth(c, kColumnWidths[c]);
        grid->SetRowHeight(0, kTitleRowHeight);
        for (int r = 1; r < kRows; ++r) grid->SetRowHeight(r, kCodeRowHeight);
    }
    grid->SetRedraw(false);
    grid->setAccessibleName(LangItem("TREEMENU_ROOT", kDtmfEditor));
    grid->SetRowSpokenName(LangString("IDS_SPOKEN_DTMF_CODE"));
    for (int c = 0; c < kColumns; ++c) {
        grid->SetItemText(0, c, LangItem("Phone_System_List", c));
        grid->SetItemFormat(0, c, kCentredFormat);
    }
    for (int r = 1; r < kRows; ++r) {
        grid->SetItemText(r, 0, QString::number(r));
        grid->SetItemFormat(r, 0, kCentredFormat);
        grid->SetItemFormat(r, kCodeColumn, kCodeFormat);
    }
    grid->SetRedraw(true, true);
    for (int i = 0; i < DtmfBlock::kCodeCount; ++i) ShowDtmfCode(i);
    // The field is public and may have been set past the last code: 20 becomes 14.
    if (currentCodeRow > DtmfBlock::kCodeCount - 1) currentCodeRow = DtmfBlock::kCodeCount - 1;
    // Grid rows are one ahead of code indexes because of the title row. OnFocusCellChanged finds
    // the row equal to currentCodeRow and does nothing more.
    grid->SetFocusCell(currentCodeRow + 1, 0);
    grid->EnsureVisible(currentCodeRow + 1, 0);
}

// Null when the view is attached to no document and there is no current one, so callers check the
// result.
CTorviaDoc* CDtmfEncodeSystemView::Doc() const {
    return GetDocument() ? static_cast<CTorviaDoc*>(GetDocument()) : CurrentDocument();
}

// Without a document the cell keeps its text, but the external editor state is still ended and the
// row redrawn.
void CDtmfEncodeSystemView::ShowDtmfCode(int i) {
    grid->SetExternalEditor(false);
    if (const CTorviaDoc* doc = Doc()) {
        grid->SetItemText(i + 1, kCodeColumn, QString::fromStdString(FormatDtmfCodeAt(doc->image, i)));
    }
    grid->RedrawRow(i + 1);
}

void CDtmfEncodeSystemView::ShowDtmfSettings() {
    const CTorviaDoc* doc = Doc();
    if (!doc) return;
    for (const SideControl& control : kSideControls) {
        ShowSetting(platform::GetDlgItem(this, control.id), control.setting, doc->image);
    }
}

// The refresh follows even when `store` wrote nothing, so a handler may leave its change check
// inside `store`. It rewrites every side control, so a handler that needs the typed text must read
// it beforehand.
template <class Store>
void CDtmfEncodeSystemView::StoreAndShow(Store&& store) {
    if (CTorviaDoc* doc = Doc()) doc->Edit({"IDS_STEP_DTMF_EDIT"}, store);
    ShowDtmfSettings();
}

void CDtmfEncodeSystemView::OnBeginEdit(const platform::GridEditRequest& request) {
    // The number column only makes its row current, which the focus change
    // has done already.
    if (request.col != kCodeColumn) return;
    grid->SetExternalEditor(true);
    codeEditor->charSet = CRadioEdit::kDtmfSymbols;
    platform::SetSpokenName(*codeEditor, grid->CellSpokenTitle(request.row, request.col));
    // An Enter left over from an earlier edit must not move the row after this one.
    moveDownAfterCommit = false;
    // The request gives the cell in screen coordinates; only the corner is mapped into the view,
    // as the size stays the same.
    codeEditor->OpenOverCell(request.text,
                             QRect(mapFromGlobal(request.screenRect.topLeft()), request.screenRect.size()));
}

// The title row and -1 are no codes and leave the current one alone; grid row 5 makes
// currentCodeRow 4.
void CDtmfEncodeSystemView::OnFocusCellChanged(const platform::CCellID& cell) {
    if (cell.row < 1 || cell.row - 1 == currentCodeRow) return;
    currentCodeRow = cell.row - 1;
    ShowDtmfSettings();
}

void CDtmfEncodeSystemView::OnCodeKillFocus() {
    // The commit works on the cell the editor was opened for.
    grid->SetExternalEditor(false);
    const int i = grid->GetEditCell().row - 1;
    // Text and change are read before the editor is cleared below. The editor is closed before the
    // row is checked, so it goes away even when no valid code belongs to it.
    const QString text = codeEditor->text();
    const bool changed = text != codeEditor->startText;
    codeEditor->setText(QString());
    codeEditor->setEnabled(false);
    codeEditor->hide();
    if (i < 0 || i >= DtmfBlock::kCodeCount) return;
    if (CTorviaDoc* doc = Doc(); doc && changed) {
        doc->Edit({"IDS_STEP_DTMF_EDIT"}, [&](Image& image) { SetDtmfCodeText(image, i, text.toStdString()); });
        // The second text is read back from the image after the edit, so the note can set what was
        // typed against what was stored.
        NoteCode(text, FormatDtmfCodeAt(doc->image, i));
    }
    ShowDtmfCode(i);
    ShowDtmfSettings();
    // The exchange comes first so that the flag is cleared at the last code too. With i = 13 the
    // focus moves to grid row 15; with i = 14 the sum 16 is no row, and it stays.
    if (std::exchange(moveDownAfterCommit, false) && i + 2 < kRows) {
        grid->SetFocusCell(i + 2, kCodeColumn);
        grid->EnsureVisible(i + 2, kCodeColumn);
    }
}

// A filter sees the key before the editor does, so the flag is already set when Enter takes the
// focus away and OnCodeKillFocus runs. The key is not consumed here.
bool CDtmfEncodeSystemView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == codeEditor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) moveDownAfterCommit = true;
    }
    return CFormView::eventFilter(watched, event);
}

void CDtmfEncodeSystemView::OnDigitsKillFocus(CRadioEdit* edit, const DtmfSetting& setting) {
    const QString text = edit->text();
    StoreAndShow([&](Image& image) {
        if (text != edit->startText) SetDtmfDigitsText(image, setting.field, text.toStdString());
    });
}

void CDtmfEncodeSystemView::OnTimeKillFocus(CSpanEdit* edit, const DtmfSetting& setting) {
    // A time left as shown stores nothing: a radio's 0xFF (shown as 2630)
    // stays until the user really changes the time.
    const QString typed = edit->text();
    const bool changed = typed != edit->startText;
    StoreAndShow([&](Image& image) {
        if (changed) SetDtmfTimeMs(image, setting.field, edit->StepIntValue(0));
    });
    // StoreAndShow has refilled the edit by now, so its text is the stored time, while `typed`
    // still holds the user's entry.
    if (changed) NoteNumber(typed, edit->text(), 0);
}

// Stores at each step without waiting for the edit to lose the focus; the refresh then shows the
// new time.
void CDtmfEncodeSystemView::OnTimeDeltaPos(CSpanEdit* edit, const DtmfSetting& setting, int delta) {
    // The up arrow reports -1 and raises the time by one step.
    StoreAndShow([&](Image& image) { SetDtmfTimeMs(image, setting.field, edit->StepIntValue(-delta)); });
}

// Qt sends activated even when the user picks the entry already selected, so Edit also runs for an
// unchanged choice.
void CDtmfEncodeSystemView::OnListSelected(int index, const DtmfSetting& setting) {
    StoreAndShow([&](Image& image) { StoreChoice(image, setting.field, index); });
}

void CDtmfEncodeSystemView::OnDefaults() {
    if (CTorviaDoc* doc = Doc()) doc->Edit({"IDS_STEP_DTMF_DEFAULT", 0, true}, ApplyDtmfDefaults);
    // The defaults can change the codes as well, which ShowDtmfSettings does not show, so each
    // grid row is refreshed too.
    for (int i = 0; i < DtmfBlock::kCodeCount; ++i) ShowDtmfCode(i);
    ShowDtmfSettings();
}

void CDtmfEncodeSystemView::OnClose() {
    if (platform::CMDIChildWnd* frame = GetParentFrame()) frame->close();
}

void CDtmfEncodeSystemView::mouseReleaseEvent(QMouseEvent* event) {
    // A click on the form's background ends an open edit, which stores it.
    if (event->button() == Qt::LeftButton) {
        // The group box passes the focus to the grid, its focus proxy; the code editor thereby
        // loses it, and OnCodeKillFocus commits.
        platform::GetDlgItem(this, res::IDC_DTMF_CODE_GROUP)->setFocus(Qt::MouseFocusReason);
    }
    CFormView::mouseReleaseEvent(event);
}

void CDtmfEncodeSystemView::showEvent(QShowEvent* event) {
    CFormView::showEvent(event);
    // A control of this form that already has the focus keeps it; otherwise, also when nothing has
    // the focus, the code list takes it.
    if (!isAncestorOf(QApplication::focusWidget())) grid->setFocus(Qt::OtherFocusReason);
}
