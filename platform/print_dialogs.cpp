#include "platform/print_dialogs.h"

#include "platform/kept_focus.h"
#include "platform/modal_seam.h"

#include <QLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

#include <algorithm>

namespace platform {
namespace {

// The preview opens as wide as its whole tool bar and three quarters of the
// screen high, as far as the screen allows: Print and Page Setup never hide
// behind the bar's overflow button at a large scale, and a page is seen.
void SizeToShowEverything(QDialog& dialog) {
    const auto* bar = dialog.findChild<QToolBar*>();
    if (!bar || !dialog.screen()) return;
    const QRect screen = dialog.screen()->availableGeometry();
    const QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
    const int wanted = bar->sizeHint().width() + margins.left() + margins.right();
    dialog.resize(std::min(std::max(dialog.width(), wanted), screen.width()),
                  std::max(dialog.height(), screen.height() * 3 / 4));
}

}  // namespace

bool RunPrintDialog(QWidget* owner, QPrinter& printer) {
    if (InstalledModalAnswers()) return false;
    const KeptFocus keptFocus(owner);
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
    const KeptFocus keptFocus(owner);
    QPrintPreviewDialog dialog(&printer, owner);
    dialog.setWindowTitle(title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* pages) { paint(*pages); });
    SizeToShowEverything(dialog);
    dialog.exec();
}

}  // namespace platform
