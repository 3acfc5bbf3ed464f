/*
 * Answers a message box from the installed modal answers or, without them, by running a
 * QMessageBox. Masks split the type: the low four bits choose the buttons, the next four the icon,
 * and MB_DEFBUTTON2 lies outside both. The button pressed is then turned back into an ID code.
 * AfxMessageBox takes the same path, with the first QMainWindow found as owner.
 */
#include "platform/message_box.h"

#include "platform/dialog_template.h"
#include "platform/kept_focus.h"
#include "platform/modal_seam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace platform {
namespace {

QWidget* MainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QMainWindow")) return widget;
    }
    return nullptr;
}

void Relabel(QMessageBox& box, QMessageBox::StandardButton which, const QString& text) {
    // button() gives null for a button the box does not have, so texts for absent buttons are
    // ignored.
    if (QAbstractButton* button = box.button(which); button && !text.isEmpty()) button->setText(text);
}

}  // namespace

int MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned type, const ButtonTexts& buttons) {
    if (ModalAnswers* answers = InstalledModalAnswers()) {
        MessageBoxRequest request{text, caption, type};
        answers->messageBoxes.push_back(request);
        return answers->messageBox ? answers->messageBox(request) : IDCANCEL;
    }

    // Declared before the box, so it is destroyed after it and restores the focus once the box is
    // gone.
    const KeptFocus keptFocus(owner);
    QMessageBox box(owner);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setWindowTitle(caption);
    // A type of 0x124 gives 0x20 here, the question icon, and 0x4 below: Yes and No, with No the
    // default.
    switch (type & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (type & 0x0F) {
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(type & MB_DEFBUTTON2 ? QMessageBox::No : QMessageBox::Yes);
        break;
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(type & MB_DEFBUTTON2 ? QMessageBox::No : QMessageBox::Yes);
        break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    Relabel(box, QMessageBox::Yes, buttons.yes);
    Relabel(box, QMessageBox::No, buttons.no);
    Relabel(box, QMessageBox::Cancel, buttons.cancel);
    switch (box.exec()) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    // Cancel arrives here too; an MB_OK box has no Cancel to report, so it answers IDOK.
    default: return (type & 0x0F) == MB_OK ? IDOK : IDCANCEL;
    }
}

int AfxMessageBox(const QString& text, unsigned type) {
    return MessageBox(MainWindow(), text, QApplication::applicationName(), type);
}

}  // namespace platform
