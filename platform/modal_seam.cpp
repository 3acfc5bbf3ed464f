#include "platform/modal_seam.h"

namespace platform {
namespace {
ModalAnswers* installed = nullptr;
}

ScopedModalAnswers::ScopedModalAnswers(ModalAnswers& answers) : previous(installed) { installed = &answers; }

ScopedModalAnswers::~ScopedModalAnswers() { installed = previous; }

ModalAnswers* InstalledModalAnswers() { return installed; }

}  // namespace platform
