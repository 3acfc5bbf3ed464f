/*
 * Shows the 128 channels in a grid and edits one cell at a time through four editors laid over it.
 * The grid asks for an edit, OnBeginEdit opens the editor that suits the column, and the editor's
 * loss of focus runs a commit handler, which stores through StoreInChannel and ends in
 * CloseEditor. After a store the row is read back from the document's image. The flags stored and
 * moveDownAfterCommit carry news from the edit to CloseEditor, which resets them. A grid row is
 * the channel's index plus one.
 */
#include "editors/dch_view.h"

#include "core/app_config.h"
#include "core/lang_text.h"
#include "editors/add_box.h"
#include "editors/apply_lang_to_dialog.h"
#include "editors/channel_cells.h"
#include "editors/channel_find.h"
#include "editors/channel_find_bar.h"
#include "editors/code_box.h"
#include "editors/editor_frames.h"
#include "editors/freq_edit.h"
#include "editors/hy_edit.h"
#include "editors/lang_display.h"
#include "editors/readable_colours.h"
#include "editors/screen_text.h"
#include "editors/store_note.h"
#include "editors/tone_list.h"
#include "image/band_limits.h"
#include "image/channel_entry.h"
#include "image/channel_records.h"
#include "image/channel_rows.h"
#include "image/factory_content.h"
#include "image/field.h"
#include "image/option_lists.h"
#include "image/record_tables.h"
#include "image/torvia_doc.h"
#include "image/value_codecs.h"
#include "platform/announcement.h"
#include "platform/dialog_builder.h"
#include "platform/grid_ctrl.h"
#include "platform/message_box.h"
#include "platform/spoken_name.h"
#include "res/dialog_templates.h"
#include "res/main_menu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Control numbers of form 211.
constexpr int IDC_TONE_EDITOR = 1289;
constexpr int IDC_LIST_EDITOR = 1290;
constexpr int IDC_FREQUENCY_EDITOR = 1291;
constexpr int IDC_GRID = 1292;
constexpr int IDC_NAME_EDITOR = 1543;
constexpr int IDC_FACTORY_CHANNELS = 1898;
constexpr int IDC_CLEAR_LIST = 1899;

// Row 0 holds the column titles, rows 1-128 the channels; column 0 the
// channel numbers.
constexpr int kRows = kChannelCount + 1;
// PlaceFindBar centres the bar in this height, and the view's minimum height counts it in.
constexpr int kTitleRowHeight = 42;
constexpr int kChannelRowHeight = 20;
// Channel rows the grid keeps on a small screen, with its scroll bar.
constexpr int kMinimumGridRows = 4;

constexpr int kTitleFormat = Qt::AlignCenter | Qt::TextWordWrap;
constexpr int kCentredFormat = Qt::AlignCenter | Qt::TextSingleLine;
constexpr int kNameFormat = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

}  // namespace

// The order matters: Create makes the controls, DoDataExchange fetches their pointers, and
// everything after that uses those pointers without a test.
CDchView::CDchView(QWidget* parent) : CFormView(res::ChannelForm(), parent) {
    Create();
    DoDataExchange();
    // The places and the form's size as the template gives them are kept as the base from which
    // resizeEvent works out each later layout.
    gridPlace = grid->geometry();
    buttonPlaces[0] = {IDC_FACTORY_CHANNELS, platform::GetDlgItem(this, IDC_FACTORY_CHANNELS)->pos()};
    buttonPlaces[1] = {IDC_CLEAR_LIST, platform::GetDlgItem(this, IDC_CLEAR_LIST)->pos()};
    formSize = sizeHint();
    // The grid gives up room down to a few rows, and the buttons stay in
    // the view: the frame fits small screens and the grid scrolls itself.
    const int leftButton = std::min(buttonPlaces[0].second.x(), buttonPlaces[1].second.x());
    // The view may narrow until the left button reaches the grid's left edge: with a form 800
    // wide, that button at 500 and the grid at 10, the minimum is 310. In height the grid keeps 42
    // + 4 * 20 = 122 pixels.
    setMinimumSize(formSize.width() - (leftButton - gridPlace.x()),
                   formSize.height() - gridPlace.height() + kTitleRowHeight + kMinimumGridRows * kChannelRowHeight);
    // The view's own focus (Enter in an edit, a click on the background)
    // lands in the grid, ready for the next cell.
    setFocusProxy(grid);

    grid->SetBeginEditHandler([this](const platform::GridEditRequest& request) { OnBeginEdit(request); });
    // Rows selected by the keyboard are said, since the focus cell alone
    // does not tell them.
    grid->SetSelectionChangedHandler([this] {
        const ChannelSet channels = SelectedChannels();
        platform::Announce(
            *grid, LangString(CountedKey("IDS_CHANNELS_SELECTED", static_cast<long long>(channels.size())).c_str())
                       .arg(QString::fromStdString(ChannelSetText(channels))));
    });
    findBar = new CChannelFindBar(this);
    findBar->search = [this](const QString& text, bool forward, bool afresh) { Find(text, forward, afresh); };
    findBar->closed = [this] { grid->setFocus(Qt::OtherFocusReason); };
    // The filter sees Enter before the editor does, in time to set moveDownAfterCommit ahead of
    // the commit.
    for (QWidget* editor : std::initializer_list<QWidget*>{frequencyEditor, toneEditor, listEditor, nameEditor}) {
        editor->installEventFilter(this);
    }
    // Losing the focus is what commits an edit, whether by Enter, a click elsewhere or a move to
    // another control.
    frequencyEditor->SetKillFocusHandler(WhileAttached([this] { OnFrequencyKillFocus(); }));
    toneEditor->SetKillFocusHandler(WhileAttached([this] { OnToneKillFocus(); }));
    listEditor->SetKillFocusHandler(WhileAttached([this] { OnListKillFocus(); }));
    nameEditor->SetKillFocusHandler(WhileAttached([this] { OnNameKillFocus(); }));
    // textChanged reports pasted text and setText as well as typing, so OnNameChanged is also
    // called by its own correction.
    connect(nameEditor, &QLineEdit::textChanged, this, [this] { OnNameChanged(); });
    connect(platform::GetDlgItem<QPushButton>(this, IDC_FACTORY_CHANNELS), &QPushButton::clicked, this,
            WhileAttached([this] { OnFactoryChannels(); }));
    connect(platform::GetDlgItem<QPushButton>(this, IDC_CLEAR_LIST), &QPushButton::clicked, this,
            WhileAttached([this] { OnClearList(); }));
}

CDchView::~CDchView() {
    // The editors outlive this class's part of the view while the window is
    // torn down; a focus change then must not reach the handlers.
    frequencyEditor->SetKillFocusHandler({});
    toneEditor->SetKillFocusHandler({});
    listEditor->SetKillFocusHandler({});
    nameEditor->SetKillFocusHandler({});
    // The name editor also reports through a Qt signal, which the cleared handlers do not cover.
    disconnect(nameEditor, nullptr, this, nullptr);
}

// The classes made here must match the casts in DoDataExchange, where a control of another class
// would give a null pointer.
QWidget* CDchView::CreateControl(const platform::ControlTemplate& control, QWidget* parent) {
    switch (control.id) {
    case IDC_GRID: return new platform::CGridCtrl(parent);
    case IDC_FREQUENCY_EDITOR: return new CFreqEdit(parent);
    case IDC_TONE_EDITOR: return new CCodeBox(parent);
    case IDC_LIST_EDITOR: return new CAddBox(parent);
    case IDC_NAME_EDITOR: return new CHyEdit(parent);
    default: return nullptr;
    }
}

void CDchView::DoDataExchange() {
    listEditor = dynamic_cast<CAddBox*>(platform::GetDlgItem(this, IDC_LIST_EDITOR));
    frequencyEditor = dynamic_cast<CFreqEdit*>(platform::GetDlgItem(this, IDC_FREQUENCY_EDITOR));
    grid = dynamic_cast<platform::CGridCtrl*>(platform::GetDlgItem(this, IDC_GRID));
    nameEditor = dynamic_cast<CHyEdit*>(platform::GetDlgItem(this, IDC_NAME_EDITOR));
    toneEditor = dynamic_cast<CCodeBox*>(platform::GetDlgItem(this, IDC_TONE_EDITOR));
    // How far the in-place lists drop down.
    toneEditor->setMaxVisibleItems(12);
    listEditor->setMaxVisibleItems(15);
}

// Needs an attached document, as the pointer is dereferenced without a test.
CTorviaDoc& CDchView::Document() const { return *static_cast<CTorviaDoc*>(GetDocument()); }

void CDchView::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    ResizeParentToFit();
    // Enters this view's frame in the shared table under the channel list's number.
    EditorFrames()[kChannelListEditor] = GetParentFrame();
}

// A full refresh, captions and titles included. It can run again at any time, because
// SetupChannelGrid sets the grid's dimensions only when the row count is not yet right.
void CDchView::OnUpdate() {
    ApplyLangToDialog(this, TemplateId());
    listEditor->SetOwner(grid);
    toneEditor->SetOwner(grid);
    SetupChannelGrid();
}

void CDchView::SetupChannelGrid() {
    // Sizes and cell formats are set once, so later updates leave the column widths alone; the
    // texts further down are renewed on each call.
    if (grid->GetRowCount() != kRows) {
        if (!grid->SetRowCount(kRows) || !grid->SetColumnCount(kChannelColumns) || !grid->SetFixedRowCount(1) ||
            !grid->SetFixedColumnCount(1)) {
            platform::AfxMessageBox(QString::fromUtf8(res::kOutOfMemory), platform::MB_ICONERROR);
            return;
        }
        // With no current cell, ShowAllChannels starts at column 1, the larger of -1 and 1.
        grid->SetFocusCell(-1, -1);
        for (int c = 0; c < kChannelColumns; ++c) {
            const int width = AppConfig::langFile.GetInt("DCH_GRID_COL_Length", std::to_string(c).c_str());
            // A negative width is passed over and the column keeps the width it has.
            if (width >= 0) grid->SetColumnWidth(c, width);
        }
        grid->SetRowHeight(0, kTitleRowHeight);
        for (int r = 1; r < kRows; ++r) {
            grid->SetRowHeight(r, kChannelRowHeight);
            for (int c = 1; c < kChannelColumns; ++c)
                grid->SetItemFormat(r, c, c == kNameColumn ? kNameFormat : kCentredFormat);
        }
    }
    // Drawing is held back while titles and numbers are filled in. A return between here and
    // SetRedraw(true, true) would leave it off, which is why the failing case returns earlier.
    grid->SetRedraw(false);
    grid->setAccessibleName(LangItem("TREEMENU_ROOT", kChannelListEditor));
    grid->SetRowSpokenName(LangString("IDS_SPOKEN_CHANNEL"));
    findBar->RefreshTexts();
    // Placed after the new texts are in, since their width decides the bar's size.
    PlaceFindBar();
    for (int c = 0; c < kChannelColumns; ++c) {
        grid->SetItemText(0, c, LangItem("DCH_GRID_COL", c));
        grid->SetItemFormat(0, c, kTitleFormat);
    }
    for (int r = 1; r < kRows; ++r) {
        grid->SetItemText(r, 0, QString::number(r));
        grid->SetItemFormat(r, 0, kCentredFormat);
    }
    grid->SetRedraw(true, true);
    ShowAllChannels();
}

// Reads all rows from the image again, then makes the row of selectedChannel current and scrolls
// to it.
void CDchView::ShowAllChannels() {
    if (selectedChannel > kChannelCount - 1) selectedChannel = kChannelCount - 1;
    for (int n = 0; n < kChannelCount; ++n) ShowChannelRow(n);
    // The current column stays, so that Up and Down go on reading cells; a
    // grid without one starts at the first.
    const int col = std::max(grid->GetFocusCell().col, 1);
    grid->SetFocusCell(selectedChannel + 1, col);
    grid->EnsureVisible(selectedChannel + 1, col);
}

// Brings one grid row into line with the image: first which cells may be edited and their colours,
// then the texts. It has to run after each change to the channel, because a new receive frequency
// can open or close other cells of the row.
void CDchView::ShowChannelRow(int n) {
    const Image& image = Document().image;
    const int r = n + 1;
    const bool inUse = IsChannelInUse(image, n);
    const std::string rxFrequency = FormatChannelFrequency(image, n, Side::receive);
    const bool receiveOnly = IsBelow136MHz(rxFrequency);
    // The colours are taken from the palette on each call, so a changed palette shows at the next
    // refresh.
    const QPalette& palette = grid->palette();
    const QColor readOnlyBackground = palette.color(QPalette::Button);
    const QColor readOnlyText = ReadableGreyedText(palette.color(QPalette::Disabled, QPalette::Text),
                                                   palette.color(QPalette::Text), readOnlyBackground);
    // Column 1 is left out: it stays open to editing in an unused channel.
    for (int c = 2; c < kChannelColumns; ++c) {
        const bool readOnly = !inUse || (c == kTxFrequencyColumn && receiveOnly);
        grid->SetItemReadOnly(r, c, readOnly);
        // The colour is set in both cases, so a cell that becomes editable loses its read-only
        // look.
        grid->SetItemBkColour(r, c, readOnly ? readOnlyBackground : QColor());
        grid->SetItemFgColour(r, c, readOnly ? readOnlyText : QColor());
    }

    for (int c = 1; c < kChannelColumns; ++c) grid->SetItemText(r, c, ChannelCellText(image, n, c));
    grid->RedrawRow(r);
}

void CDchView::OnBeginEdit(const platform::GridEditRequest& request) {
    // The request comes in screen coordinates, while the editors are placed in those of this view.
    const QRect cell(mapFromGlobal(request.screenRect.topLeft()), request.screenRect.size());
    const int c = request.col;
    // An Enter left over from an earlier edit must not move the current cell after this one.
    moveDownAfterCommit = false;
    // Whichever editor opens is spoken as the cell it covers.
    for (QWidget* editor : std::initializer_list<QWidget*>{frequencyEditor, toneEditor, listEditor, nameEditor})
        platform::SetSpokenName(*editor, grid->CellSpokenTitle(request.row, c));
    if (c == kRxFrequencyColumn || c == kTxFrequencyColumn) {
        // Each branch turns this on when it opens an editor, and the editor's commit handler turns
        // it off first thing.
        grid->SetExternalEditor(true);
        frequencyEditor->OpenOverCell(request.text, cell, c == kTxFrequencyColumn);
    } else if (c == kRxToneColumn || c == kTxToneColumn) {
        grid->SetExternalEditor(true);
        // The list is filled before the box opens, because opening looks up the cell's text among
        // the entries.
        FillToneList(*toneEditor);
        toneEditor->OpenOverCell(request.text, cell);
    } else if (c >= kFirstOptionColumn && c <= kLastOptionColumn) {
        grid->SetExternalEditor(true);
        // One box serves all option columns, so the entries of the column edited before have to
        // go.
        listEditor->clear();
        listEditor->addItems(OptionEntries(c));
        listEditor->OpenOverCell(request.text, cell);
    } else if (c == kNameColumn) {
        grid->SetExternalEditor(true);
        nameEditor->OpenOverCell(request.text, cell);
    }
    // Kept so that a later refresh returns to this row and CurrentChannel has an answer when no
    // channel row is current.
    selectedChannel = request.row - 1;
}

// The commits work on the cell the editor was opened for. A text left as the
// cell showed it stores nothing: the cell may show a value that the store
// rules would change (a frequency outside the bands or off the channel step,
// a tone or list index from other firmware), and looking at it must not
// change the radio's memory.

void CDchView::OnFrequencyKillFocus() {
    grid->SetExternalEditor(false);
    // The cell being edited is asked for, not the current one, which may be another by the time
    // the focus is lost.
    const platform::CCellID cell = grid->GetEditCell();
    const int n = cell.row - 1;
    if (frequencyEditor->text() != frequencyEditor->startText) {
        const QString typed = frequencyEditor->text();
        const Side side = cell.col == kRxFrequencyColumn ? Side::receive : Side::transmit;
        // Filled by the store below through the reference capture; the notes after it read what
        // was made of the typed text.
        FrequencyEntry entry;
        StoreInChannel(n, [&](Image& image) {
            entry = StoreChannelFrequency(image, Document().bandLimits, n, side, ScreenToNarrow(typed));
        });
        bool noted = true;
        // An offset that was accepted gets its own note. One that led outside the bands is
        // reported with the frequency in entry.entered, as the typed text is not itself a
        // frequency.
        if (entry.offset && !entry.outsideBands) {
            NoteOffset(typed, entry.stored, entry.receive);
        } else {
            noted =
                NoteFrequency(entry.offset ? NarrowToScreen(entry.entered) : typed, entry.stored, entry.outsideBands);
        }
        // Set only when the store moved the transmit frequency too, so the user hears of a change
        // in a cell that was not edited.
        if (entry.transmitMoved) {
            NoteTransmitFollowsReceive(NarrowToScreen(*entry.transmitMoved),
                                       FormatChannelFrequency(Document().image, n, Side::receive), noted);
        }
    }
    CloseEditor(frequencyEditor, n);
}

void CDchView::OnToneKillFocus() {
    grid->SetExternalEditor(false);
    const platform::CCellID cell = grid->GetEditCell();
    const int n = cell.row - 1;
    const QString shown = toneEditor->currentText();
    if (shown != toneEditor->startText) {
        // The "none" entry stores no tone whatever its wording in this language.
        const std::string text = shown == LangString("IDS_NONE") ? std::string() : ScreenToNarrow(shown);
        const Side side = cell.col == kRxToneColumn ? Side::receive : Side::transmit;
        StoreInChannel(n, [&](Image& image) { SetChannelToneText(image, n, side, text); });
        // The tone is read back from the image, so the note can set what was asked for against
        // what was kept.
        NoteTone(NarrowToScreen(text), FormatChannelTone(Document().image, n, side));
    }
    CloseEditor(toneEditor, n);
}

void CDchView::OnListKillFocus() {
    grid->SetExternalEditor(false);
    const platform::CCellID cell = grid->GetEditCell();
    const int n = cell.row - 1;
    // A list left empty by a missing language section has no selection (-1),
    // which stores nothing.
    const int index = listEditor->currentIndex();
    // The entry's position is stored as the value, which holds because OnBeginEdit filled the box
    // with the entries of this same column. The range test keeps other columns away from
    // SetChannelOption.
    if (listEditor->EntryChosen() && index >= 0 && cell.col >= kFirstOptionColumn && cell.col <= kLastOptionColumn) {
        StoreInChannel(n, [&](Image& image) { SetChannelOption(image, n, cell.col, index); });
    }
    CloseEditor(listEditor, n);
}

void CDchView::OnNameChanged() {
    // A longer name, typed or pasted, is cut to what the 10 bytes hold, and
    // the user is told.
    const QString typed = nameEditor->text();
    // The limit counts bytes in the code page, not characters, so the text is converted again
    // after each character taken off: twelve one-byte characters lose two.
    QString text = typed;
    while (ScreenToNarrow(text).size() > kNameBytes) text.chop(1);
    // This also ends the call that the setText below sets off, as the shortened text fits.
    if (text == typed) return;
    nameEditor->setText(text);
    NoteName(typed, ScreenToNarrow(text));
}

void CDchView::OnNameKillFocus() {
    grid->SetExternalEditor(false);
    const platform::CCellID cell = grid->GetEditCell();
    const int n = cell.row - 1;
    const QString text = nameEditor->text();
    // Emptied only after its text was taken. This runs OnNameChanged too, which finds that an
    // empty text fits and does nothing.
    nameEditor->setText(QString());
    // An unchanged name is not stored again: its bytes may hold characters
    // that the code page cannot show, and storing the shown text would
    // replace them.
    if (cell.col == kNameColumn && text != nameEditor->startText) {
        StoreInChannel(n, [&](Image& image) { SetChannelNameText(image, n, ScreenToNarrow(text)); });
        NoteName(text, FormatChannelName(Document().image, n));
    }
    CloseEditor(nameEditor, n);
}

// The single-channel edits of this view go through here, as one document step labelled with the
// channel's number from 1. The flag makes CloseEditor announce the cell.
void CDchView::StoreInChannel(int n, const std::function<void(Image&)>& store) {
    Document().Edit({"IDS_STEP_CHANNEL_EDIT", n + 1}, store);
    stored = true;
}

// The common end of the four commits, reached whether or not anything was stored. The row is
// refreshed before the announcement, which would otherwise speak the old value.
void CDchView::CloseEditor(QWidget* editor, int n) {
    editor->setEnabled(false);
    editor->hide();
    if (n >= 0 && n < kChannelCount) ShowChannelRow(n);
    const platform::CCellID cell = grid->GetEditCell();
    // A screen reader confirms the store with the value the cell now shows.
    if (std::exchange(stored, false)) platform::Announce(*grid, grid->CellSpokenText(cell.row, cell.col));
    // Enter moves down one row in the same column. In row 128 the test 129 < 129 fails and the
    // cell stays current.
    if (std::exchange(moveDownAfterCommit, false)) {
        if (cell.row + 1 < kRows) {
            grid->SetFocusCell(cell.row + 1, cell.col);
            grid->EnsureVisible(cell.row + 1, cell.col);
        }
    }
}

void CDchView::OnFactoryChannels() {
    // Changes the whole list in a single document step, hence 0 in the place where StoreInChannel
    // passes a channel number.
    Document().Edit({"IDS_STEP_FACTORY_CHANNELS", 0, true}, LoadFactoryChannels);
    ShowAllChannels();
}

void CDchView::OnClearList() {
    Document().Edit({"IDS_STEP_CLEAR_LIST", 0, true}, ClearAllChannels);
    ShowAllChannels();
}

// Gives an index from 0 to 127 in every case: row 5 gives 4, while the title row or no row at all
// falls back on the channel last remembered.
int CDchView::CurrentChannel() const {
    const int row = grid->GetFocusCell().row;
    return row >= 1 && row < kRows ? row - 1 : std::clamp(selectedChannel, 0, kChannelCount - 1);
}

// May be 0 or -1 when no channel cell is current, so a caller has to allow for both.
int CDchView::CurrentColumn() const { return grid->GetFocusCell().col; }

// Never empty: without selected rows the current channel stands alone.
ChannelSet CDchView::TargetChannels() const {
    ChannelSet channels = SelectedChannels();
    if (channels.empty()) channels.push_back(CurrentChannel());
    return channels;
}

ChannelSet CDchView::SelectedChannels() const {
    ChannelSet channels;
    for (const int row : grid->GetSelectedRows()) channels.push_back(row - 1);
    return channels;
}

void CDchView::SelectChannels(const ChannelSet& channels) {
    std::vector<int> rows;
    for (const int n : channels) rows.push_back(n + 1);
    grid->SetSelectedRows(rows);
}

// Expects n from 0 to 127 and does not check it. Without a current column it lands on column 0,
// the channel number.
void CDchView::ShowCurrentChannel(int n) {
    const int col = std::max(grid->GetFocusCell().col, 0);
    grid->SetFocusCell(n + 1, col);
    grid->EnsureVisible(n + 1, col);
}

// Returns whether the text was taken. Option columns are stored directly here without opening an
// editor; the others are left to the grid.
bool CDchView::TypeIntoCurrentCell(const QString& text) {
    const platform::CCellID cell = grid->GetFocusCell();
    if (cell.col < kFirstOptionColumn || cell.col > kLastOptionColumn) return grid->TypeIntoFocusCell(text);
    // A list's entry is chosen by its words, not by letters typed into the
    // list, which would search on from what was typed a moment before.
    const int n = cell.row - 1;
    const QStringList entries = OptionEntries(cell.col);
    // The whole entry has to match apart from case, and the first match wins; part of a word is
    // not enough.
    const auto entry = std::ranges::find_if(
        entries, [&](const QString& words) { return words.compare(text, Qt::CaseInsensitive) == 0; });
    const auto index = entry == entries.end() ? -1 : entry - entries.begin();
    if (index < 0 || n < 0 || n >= kChannelCount || !IsChannelInUse(Document().image, n)) return false;
    StoreInChannel(n, [&](Image& image) { SetChannelOption(image, n, cell.col, static_cast<int>(index)); });
    // No editor was open, so the refresh in CloseEditor does not happen and the row is renewed
    // here.
    ShowChannelRow(n);
    return true;
}

// Puts the values into successive rows of the current column by making each cell current in turn,
// since TypeIntoCurrentCell works on the current cell.
ColumnPaste CDchView::TypeIntoColumn(const QStringList& values) {
    const platform::CCellID start = grid->GetFocusCell();
    ColumnPaste pasted;
    // Values that would run past the last channel are dropped and appear in neither list: five
    // values from row 127 fill rows 127 and 128 only.
    for (int i = 0; i < values.size() && start.row + i < kRows; ++i) {
        const int row = start.row + i;
        grid->SetFocusCell(row, start.col);
        const Image before = Document().image;
        // A row counts as changed only if the image differs afterwards. If it does not, the value
        // counts as refused unless the cell already reads the same apart from case.
        if (TypeIntoCurrentCell(values[i]) && Document().image != before) {
            pasted.changed.push_back(row - 1);
        } else if (values[i].compare(grid->GetItemText(row, start.col), Qt::CaseInsensitive) != 0) {
            pasted.refused.push_back(row - 1);
        }
    }
    grid->SetFocusCell(start.row, start.col);
    return pasted;
}

void CDchView::contextMenuEvent(QContextMenuEvent* event) {
    if (MainFrameCalls* frame = MainFrame()) frame->ShowChannelMenu(event->globalPos());
    // Accepted with or without a main frame, so the event does not go on to the parent.
    event->accept();
}

bool CDchView::eventFilter(QObject* watched, QEvent* event) {
    // Enter in an editor stores its value and, as in a spreadsheet, makes
    // the row below current.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) moveDownAfterCommit = true;
    }
    // The key is only noted; the base class still decides on it, so Enter can go on to the editor.
    return CFormView::eventFilter(watched, event);
}

// The focus proxy sends this focus to the grid, the open editor loses it, and that commits the
// edit.
void CDchView::mouseReleaseEvent(QMouseEvent* event) {
    // A click beside the grid ends an open edit.
    if (event->button() == Qt::LeftButton) setFocus(Qt::MouseFocusReason);
    CFormView::mouseReleaseEvent(event);
}

void CDchView::resizeEvent(QResizeEvent* event) {
    CFormView::resizeEvent(event);
    // Always measured against the original form, so repeated resizing adds up no error; it is
    // negative in a smaller view. At 100 wider and 50 higher the grid grows by that much, while
    // the buttons only move by it.
    const QSize grown = size() - formSize;
    grid->setGeometry(gridPlace.adjusted(0, 0, grown.width(), grown.height()));
    for (const auto& [id, place] : buttonPlaces) {
        platform::GetDlgItem(this, id)->move(place + QPoint(grown.width(), grown.height()));
    }
    PlaceFindBar();
}

void CDchView::PlaceFindBar() {
    const QRect area = grid->geometry();
    const QSize size = findBar->sizeHint().boundedTo(area.size());
    // A bar 30 high starts (42 - 30) / 2 = 6 below the grid's top; one higher than the title row
    // starts level with it.
    const int top = area.top() + std::max(0, (kTitleRowHeight - size.height()) / 2);
    findBar->setGeometry(area.right() - size.width() - grid->frameWidth(), top, size.width(), size.height());
}

void CDchView::OpenFindBar() {
    PlaceFindBar();
    findBar->Open();
}

// With nothing but blanks to search for, the bar opens to ask for a text instead.
void CDchView::FindAgain(bool forward) {
    if (findBar->Text().trimmed().isEmpty()) {
        OpenFindBar();
        return;
    }
    Find(findBar->Text(), forward, false);
}

void CDchView::Find(const QString& text, bool forward, bool afresh) {
    findBar->SayResult(FindResult(text, forward, afresh));
    // The bar grows with what it says.
    PlaceFindBar();
}

// Makes the found cell current and returns the line to show. A blank text gives an empty line,
// which clears the last result, and a failed search leaves the current cell where it is.
QString CDchView::FindResult(const QString& text, bool forward, bool afresh) {
    if (text.trimmed().isEmpty()) return {};
    const std::optional<FoundCell> found =
        FindChannelCell(Document().image, text, {CurrentChannel(), CurrentColumn()}, forward, afresh);
    if (!found) return LangString("IDS_FIND_NONE").arg(text.trimmed());
    const auto [channel, column] = found->cell;
    grid->SetFocusCell(channel + 1, column);
    grid->EnsureVisible(channel + 1, column);
    // The three texts go into one arg call, so a percent sign with a digit in a channel's name is
    // not taken for a place to fill.
    const QString where = LangString("IDS_FIND_FOUND")
                              .arg(LangString("IDS_SPOKEN_CHANNEL").arg(channel + 1),
                                   QString::fromStdString(CaptionText(GridColumn(column))),
                                   ChannelCellText(Document().image, channel, column));
    return found->wrapped ? LangString("IDS_FIND_WRAPPED").arg(where) : where;
}

void CDchView::showEvent(QShowEvent* event) {
    CFormView::showEvent(event);
    // Focus already inside the view, in an open editor for example, is left where it is.
    if (!isAncestorOf(QApplication::focusWidget())) grid->setFocus(Qt::OtherFocusReason);
}
