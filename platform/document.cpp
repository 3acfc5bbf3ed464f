#include "platform/document.h"

#include <algorithm>

namespace platform {

bool CDocument::OnNewDocument() {
    pathName.clear();
    return true;
}

void CDocument::AddView(CDocumentView* view) {
    if (std::ranges::find(views, view) == views.end()) views.push_back(view);
}

void CDocument::RemoveView(CDocumentView* view) { std::erase(views, view); }

void CDocument::UpdateAllViews(CDocumentView* sender) {
    // A view may attach or detach others while it updates, so walk a copy.
    const std::vector<CDocumentView*> current = views;
    for (CDocumentView* view : current) {
        if (view != sender && std::ranges::find(views, view) != views.end()) view->OnUpdate();
    }
}

}  // namespace platform
