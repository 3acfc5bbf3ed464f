#pragma once
// The channel list: all 128 memory channels of the document's image in one
// grid, a row per channel and a column per channel field, edited in place.
// The grid only displays; a cell is edited by one of four hidden controls
// that the view moves over it, and the value is stored when that control
// loses the focus. Two buttons below reload the factory channels or clear
// the list.

#include "platform/form_view.h"

#include <QRect>
#include <QString>

#include <utility>

class CAddBox;
class CCodeBox;
class CFreqEdit;
class CHyEdit;
class CTorviaDoc;

namespace platform {
class CGridCtrl;
struct GridEditRequest;
}  // namespace platform

class CDchView : public platform::CFormView {
public:
    explicit CDchView(QWidget* parent = nullptr);
    ~CDchView() override;

    void OnInitialUpdate() override;
    void OnUpdate() override;

    // Sizes and titles the grid (sizes once per view), then shows all rows.
    void SetupChannelGrid();
    // Every channel row, then the selected channel's row focused and in view.
    void ShowAllChannels();
    // Channel n's row from the image: texts, and which cells may be edited.
    void ShowChannelRow(int n);

    // The channel of the last cell opened for editing (0-127).
    int selectedChannel = 0;

protected:
    QWidget* CreateControl(const platform::ControlTemplate& control, QWidget* parent) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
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
    // Closes an editor after its commit: disabled, hidden, its row redrawn.
    void CloseEditor(QWidget* editor, int n);

    CFreqEdit* frequencyEditor = nullptr;
    CAddBox* listEditor = nullptr;
    platform::CGridCtrl* grid = nullptr;
    CHyEdit* nameEditor = nullptr;
    QString lastNameText;
    CCodeBox* toneEditor = nullptr;
    // Where the grid and the buttons sit at the form's own size; the grid
    // grows and shrinks with the view, the buttons keep their distance to
    // its corner.
    QRect gridPlace;
    std::pair<int, QPoint> buttonPlaces[2];
    QSize formSize;
};
