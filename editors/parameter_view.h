#pragma once
// The settings form: the radio's basic settings, the frequency mode of bands
// A and B, and its switches. The form holds no copy of them: every control
// is shown from the document's image, and a change is stored as soon as the
// control reports it (a list's new selection, a check box's click, an edit
// or tone box losing the focus); after each store the whole form is shown
// again from the image. Default stores the defaults of the settings block
// and both band records; Close closes the window.

#include "editors/form_printout.h"
#include "image/image_history.h"
#include "image/memory_image.h"
#include "platform/form_view.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

class CCodeBox;
class CFreqEdit;
class CSpanEdit;
class CTorviaDoc;
class QLineEdit;
enum class Side;

// What the settings form shows in control `controlId` for `image`, as a
// printout's row without its label; nothing for a control that shows no
// value.
std::vector<FormRow> SettingsFormRows(const Image& image, int controlId);

class CParameterView : public platform::CFormView {
public:
    explicit CParameterView(QWidget* parent = nullptr);
    ~CParameterView() override;

    void OnInitialUpdate() override;
    // Captions and every list's entries afresh, then ShowSettings.
    void OnUpdate() override;
    // Every control from the image.
    void ShowSettings();

protected:
    QWidget* CreateControl(const platform::ControlTemplate& control, QWidget* parent) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CTorviaDoc& Document() const;
    void ConnectHandlers();
    void ShowCurrentChannels();
    // `store` changes the image as one step of the document's history, and
    // the form shows the result.
    void Store(const std::function<void(Image&)>& store, StepName step = {"IDS_STEP_SETTINGS_EDIT"});
    // An edit's text as the display pass left it: what Escape puts back,
    // and what leaving the edit unchanged stores nothing for.
    void ShowEditText(QLineEdit* edit, const QString& text);
    bool EditUnchanged(const QLineEdit* edit) const;

    void OnFieldListChanged(int id, int position);
    void OnFieldClicked(int id, bool checked);
    void OnCurrentChannelChanged(int id, int position);
    void OnFmFrequencyKillFocus();
    void OnRxFrequencyKillFocus(int band);
    void OnOffsetKillFocus(int band);
    void OnToneKillFocus(int band, Side side);
    void OnDefault();
    void OnClose();

    // Position n of the current-channel lists names channel number
    // channelPositions[n]; position 0 is none (0). Rebuilt by every display
    // pass.
    std::vector<int> channelPositions;
    QHash<const QLineEdit*, QString> shownTexts;
    CSpanEdit* fmFrequencyEdit = nullptr;
    CFreqEdit* rxFrequencyEdits[2] = {};
    CFreqEdit* offsetEdits[2] = {};
    CCodeBox* rxToneBoxes[2] = {};
    CCodeBox* txToneBoxes[2] = {};
};
