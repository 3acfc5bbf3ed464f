#include "platform/print_dialogs.h"

#include "platform/modal_seam.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace platform {

bool RunPrintDialog(QWidget* owner, QPrinter& printer) {
    if (InstalledModalAnswers()) return false;
    QPrintDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

void RunPrintPreview(QWidget* owner, const QString& title, QPrinter& printer,
                     const std::function<void(QPrinter&)>& paint) {
    if (ModalAnswers* answers = InstalledModalAnswers()) {
        answers->previewTitles.push_back(title);
        paint(printer);
        return;
    }
    QPrintPreviewDialog dialog(&printer, owner);
    dialog.setWindowTitle(title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* pages) { paint(*pages); });
    dialog.exec();
}

}  // namespace platform
