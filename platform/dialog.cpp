/*
 * Builds a dialog from its template and runs it modally. DoModal goes through Create, which makes
 * the controls once, binds the OK and Cancel buttons, then calls OnInitDialog.
 */
#include "platform/dialog.h"

#include "platform/kept_focus.h"
#include "platform/modal_seam.h"

#include <QAbstractButton>

namespace platform {

// The template is held by reference, so it must outlive the dialog.
CDialog::CDialog(const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent), dialogTemplate(dialogTemplate) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8(dialogTemplate.caption));
}

void CDialog::Create() {
    if (created) return;
    created = true;
    BuildControls(this, dialogTemplate,
                  [this](const ControlTemplate& control, QWidget* parent) { return CreateControl(control, parent); });
    // font() is the template font by now, because BuildControls set it.
    setFixedSize(MapDialogSize(dialogTemplate.cx, dialogTemplate.cy, BaseUnitsOf(font())));
    if (auto* ok = GetDlgItem<QAbstractButton>(this, IDOK)) {
        connect(ok, &QAbstractButton::clicked, this, [this] { OnOK(); });
    }
    if (auto* cancel = GetDlgItem<QAbstractButton>(this, IDCANCEL)) {
        connect(cancel, &QAbstractButton::clicked, this, [this] { OnCancel(); });
    }
    OnInitDialog();
}

int CDialog::DoModal() {
    const KeptFocus keptFocus(parentWidget());
    Create();
    setResult(IDCANCEL);
    if (ModalAnswers* answers = InstalledModalAnswers()) {
        return answers->dialog ? answers->dialog(*this) : IDCANCEL;
    }
    return exec();
}

// done does not call accept or reject, which are overridden to lead back here.
void CDialog::EndDialog(int result) { done(result); }

}  // namespace platform
