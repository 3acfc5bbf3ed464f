/*
 * Keeps one shared pointer to the current answers, which ExecModal checks to choose between a real
 * modal loop and the installed function.
 */
#include "platform/modal_seam.h"

#include "platform/kept_focus.h"

#include <QDialog>

namespace platform {
namespace {
ModalAnswers* installed = nullptr;
}

// Remembering the previous pointer lets scopes nest, provided they end in reverse order.
ScopedModalAnswers::ScopedModalAnswers(ModalAnswers& answers) : previous(installed) { installed = &answers; }

ScopedModalAnswers::~ScopedModalAnswers() { installed = previous; }

ModalAnswers* InstalledModalAnswers() { return installed; }

int ExecModal(QDialog& window) {
    if (!installed) {
        const KeptFocus keptFocus(window.parentWidget());
        return window.exec();
    }
    if (!installed->window) return QDialog::Rejected;
    window.show();
    return installed->window(window);
}

}  // namespace platform
