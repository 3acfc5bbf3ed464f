#pragma once
// The DTMF form: the fifteen DTMF codes in a two-column grid, edited in place
// by a hidden code editor that the view moves over a cell, and beside the
// grid the radio's own ID code, sending on PTT press and release, the digit
// duration and interval with their spin buttons, and the group-call digit.
// It works on the document it is attached to, or on the one document while
// it is attached to none. Every change is stored at once and the side controls are
// shown again from the image; a text left unchanged stores nothing.

#include "editors/form_printout.h"
#include "image/memory_image.h"
#include "platform/form_view.h"

#include <vector>

class CRadioEdit;
class CTorviaDoc;
class CSpanEdit;
class QComboBox;
struct DtmfSetting;

namespace platform {
struct CCellID;
class CGridCtrl;
struct GridEditRequest;
}  // namespace platform

// What the DTMF form shows in control `controlId` for `image`, as printout
// rows: one for a side control (without its label), one per code set for
// the code list (its number and the code); nothing for a control that shows
// no value.
std::vector<FormRow> DtmfFormRows(const Image& image, int controlId);

class CDtmfEncodeSystemView : public platform::CFormView {
public:
    explicit CDtmfEncodeSystemView(QWidget* parent = nullptr);
    ~CDtmfEncodeSystemView() override;

    void OnInitialUpdate() override;
    void OnUpdate() override;

    // Sizes and titles the grid (sizes once per view), shows every code and
    // focuses the current row.
    void SetupDtmfGrid();
    // Code i + 1 (i = 0-14) from the image.
    void ShowDtmfCode(int i);
    // The local ID, the PTT lists, the two times and the group call from
    // the image.
    void ShowDtmfSettings();

    // The code row the grid's focus goes back to (0-14).
    int currentCodeRow = 0;

protected:
    QWidget* CreateControl(const platform::ControlTemplate& control, QWidget* parent) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Enter in the code editor stores the code and, as in the channel
    // list, makes the next code current.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DoDataExchange();
    CTorviaDoc* Doc() const;
    void ConnectHandlers();
    // The spin edits' range and step, and the lists' entries.
    void SetupSideControls();
    // Runs `store` on the one document's image, then shows the side controls
    // again.
    template <class Store>
    void StoreAndShow(Store&& store);

    void OnBeginEdit(const platform::GridEditRequest& request);
    void OnFocusCellChanged(const platform::CCellID& cell);
    void OnCodeKillFocus();
    void OnDigitsKillFocus(CRadioEdit* edit, const DtmfSetting& setting);
    void OnTimeKillFocus(CSpanEdit* edit, const DtmfSetting& setting);
    void OnTimeDeltaPos(CSpanEdit* edit, const DtmfSetting& setting, int delta);
    void OnListSelected(int index, const DtmfSetting& setting);
    void OnDefaults();
    void OnClose();

    platform::CGridCtrl* grid = nullptr;
    CRadioEdit* codeEditor = nullptr;
    CSpanEdit* durationEdit = nullptr;
    CSpanEdit* intervalEdit = nullptr;
    QComboBox* pttPressList = nullptr;
    CRadioEdit* localIdEdit = nullptr;
    QComboBox* pttReleaseList = nullptr;
    QComboBox* groupCallList = nullptr;
    bool moveDownAfterCommit = false;
};
