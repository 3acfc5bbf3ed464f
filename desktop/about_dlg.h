#pragma once
// The About box: the program's picture over the whole dialog and the
// version text drawn straight onto it.

#include "platform/dialog.h"

class CAboutDlg : public platform::CDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;
};
