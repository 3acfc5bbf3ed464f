#pragma once
// The report of a channel list about to be imported: how many rows go in,
// which are skipped and why, the warnings, and the channels in use the list
// does not name; a check box puts the rows into the empty channels instead
// of the channels they name, another clears the channels the list does not
// hold. Nothing is
// stored here: on OK the caller takes Result().

#include "image/channel_csv.h"
#include "platform/dialog.h"

#include <string>

class CTorviaDoc;

class CChannelImportDlg : public platform::CDialog {
    Q_OBJECT
public:
    static constexpr int IDC_SUMMARY = 2210;
    static constexpr int IDC_REPORT = 2211;
    static constexpr int IDC_APPEND = 2212;
    static constexpr int IDC_REPLACE = 2213;

    // `list` is what was read of the file; the document gives the image and
    // the band limits.
    CChannelImportDlg(const CTorviaDoc& doc, ChannelList list, QWidget* parent = nullptr);

    // The import as the dialog shows it.
    const ChannelCsvImport& Result() const { return result; }

protected:
    bool OnInitDialog() override;

private:
    // Reads the list again with the placement the check boxes choose.
    void ShowReport();

    const CTorviaDoc& doc;
    ChannelList list;
    ChannelCsvImport result;
};
