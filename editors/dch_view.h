#pragma once
// The channel list: all 128 memory channels of the document's image in one
// grid, a row per channel and a column per channel field, edited in place.
// The grid only displays; a cell is edited by one of four hidden controls
// that the view moves over it, and the value is stored when that control
// loses the focus; Enter stores it and moves on to the row below. Whole rows
// are selected by their numbers for the Edit commands, which work on the
// selected channels or, with none selected, on the current one. Two buttons
// below reload the factory channels or clear the list.

#include "image/channel_rows.h"
#include "image/memory_image.h"
#include "platform/form_view.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class CAddBox;
class CChannelFindBar;
class CCodeBox;
class CFreqEdit;
class CHyEdit;
class CTorviaDoc;

namespace platform {
class CGridCtrl;
struct GridEditRequest;
}  // namespace platform

// What a column of values pasted into the channel list did: the channels
// whose cell took its value, and those whose cell refused it (0-127).
struct ColumnPaste {
    ChannelSet changed;
    ChannelSet refused;
};

class CDchView : public platform::CFormView {
public:
    explicit CDchView(QWidget* parent = nullptr);
    ~CDchView() override;

    void OnInitialUpdate() override;
    void OnUpdate() override;

    // Sizes and titles the grid (sizes once per view), then shows all rows.
    void SetupChannelGrid();
    // Every channel row, then the selected channel's row focused and in view,
    // in the current column.
    void ShowAllChannels();
    // Channel n's row from the image: texts, and which cells may be edited.
    void ShowChannelRow(int n);

    // The channel of the last cell opened for editing (0-127).
    int selectedChannel = 0;

    // The channel of the current row (0-127).
    int CurrentChannel() const;
    // The column of the current cell (1-14).
    int CurrentColumn() const;
    // The selected channels, or the current one when none is selected.
    ChannelSet TargetChannels() const;
    // Only rows explicitly selected; empty when none is.
    ChannelSet SelectedChannels() const;
    void SelectChannels(const ChannelSet& channels);
    // Makes channel n's row current and shows it.
    void ShowCurrentChannel(int n);
    // `text` typed into the current cell and stored by the same rules (a
    // cell pasted from a spreadsheet). False, with nothing stored, when the
    // cell cannot be edited or is a list without an entry of that text.
    bool TypeIntoCurrentCell(const QString& text);
    // The values typed into the current column from the current cell down,
    // a value a cell, by the same rules; called within the document's Edit,
    // the cells become that one step. A value equal to what its cell shows
    // is neither taken nor refused.
    ColumnPaste TypeIntoColumn(const QStringList& values);
    // Find: the bar over the grid's title row, opened with its text chosen.
    // Again: the next (or previous) cell holding the bar's text becomes the
    // current cell; the bar opens when it has no text yet.
    void OpenFindBar();
    void FindAgain(bool forward);
    CChannelFindBar& FindBar() const { return *findBar; }

protected:
    QWidget* CreateControl(const platform::ControlTemplate& control, QWidget* parent) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void DoDataExchange();
    CTorviaDoc& Document() const;

    void OnBeginEdit(const platform::GridEditRequest& request);
    void OnFrequencyKillFocus();
    void OnToneKillFocus();
    void OnListKillFocus();
    void OnNameChanged();
    void OnNameKillFocus();
    void OnFactoryChannels();
    void OnClearList();
    // A cell's value stored in channel `n` as one step of its own, or as
    // part of the edit under way (a column pasted).
    void StoreInChannel(int n, const std::function<void(Image&)>& store);
    // Closes an editor after its commit: disabled, hidden, its row redrawn.
    void CloseEditor(QWidget* editor, int n);
    void Find(const QString& text, bool forward, bool afresh);
    // The found cell made current, and what the bar says of it.
    QString FindResult(const QString& text, bool forward, bool afresh);
    // The find bar at the right end of the grid's title row.
    void PlaceFindBar();

    CFreqEdit* frequencyEditor = nullptr;
    CAddBox* listEditor = nullptr;
    platform::CGridCtrl* grid = nullptr;
    CHyEdit* nameEditor = nullptr;
    CCodeBox* toneEditor = nullptr;
    CChannelFindBar* findBar = nullptr;
    // Set by Enter in an editor: after the commit the row below is current.
    bool moveDownAfterCommit = false;
    // A cell's edit stored a value, which its close confirms.
    bool stored = false;
    // Where the grid and the buttons sit at the form's own size; the grid
    // grows and shrinks with the view, the buttons keep their distance to
    // its corner.
    QRect gridPlace;
    std::pair<int, QPoint> buttonPlaces[2];
    QSize formSize;
};
