#pragma once
// Edit > Change Selected Channels: every field of a channel but its name,
// each unlocked by its check box; OK gives the fields checked, with their
// values as the channel list takes them. Nothing is stored here.

#include "image/bulk_change.h"
#include "platform/dialog.h"

#include <optional>
#include <string>

class QLineEdit;

class CBulkEditDlg : public platform::CDialog {
    Q_OBJECT
public:
    // `channels` is how many channels are selected, for the title.
    explicit CBulkEditDlg(int channels, QWidget* parent = nullptr);

    // The fields checked when OK was pressed.
    const BulkChange& Change() const { return change; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // The frequency typed in `edit`, "" for "off" in the transmit field;
    // nothing, said and with the focus on it, when it is none.
    std::optional<std::string> FrequencyOf(QLineEdit& edit, bool transmit);

    int channels;
    BulkChange change;
};
