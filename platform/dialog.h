#pragma once
// Stands in for the framework's modal dialog built from a dialog template:
// DoModal (create the controls, OnInitDialog, run the modal loop and return
// the result), EndDialog, the OK and Cancel handlers bound to buttons 1 and 2
// (Escape and the close box count as Cancel), and Create for a dialog whose
// controls and initialisation are wanted without a modal loop.

#include "platform/dialog_builder.h"

#include <QDialog>

namespace platform {

class CDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);

    // Creates the controls, runs OnInitDialog and the modal loop (or the
    // installed test answers) and returns the value given to EndDialog.
    int DoModal();
    // Creates the controls and runs OnInitDialog, once; the dialog is not shown.
    void Create();
    void EndDialog(int result);

    int TemplateId() const { return dialogTemplate.id; }

protected:
    // Returns whether the framework should set the focus.
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    // Supplies a control of the dialog's own class; nullptr for the standard one.
    virtual QWidget* CreateControl(const ControlTemplate&, QWidget*) { return nullptr; }

    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

private:
    const DialogTemplate& dialogTemplate;
    bool created = false;
};

}  // namespace platform
