#include "platform/message_box.h"

#include "platform/dialog_template.h"
#include "platform/modal_seam.h"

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

}  // namespace

int MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned type) {
    if (ModalAnswers* answers = InstalledModalAnswers()) {
        MessageBoxRequest request{text, caption, type};
        answers->messageBoxes.push_back(request);
        return answers->messageBox ? answers->messageBox(request) : IDCANCEL;
    }

    QMessageBox box(owner);
    box.setText(text);
    box.setWindowTitle(caption);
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
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return (type & 0x0F) == MB_OK ? IDOK : IDCANCEL;
    }
}

int AfxMessageBox(const QString& text, unsigned type) {
    return MessageBox(MainWindow(), text, QApplication::applicationName(), type);
}

}  // namespace platform
