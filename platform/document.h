#pragma once
// Stands in for the framework's document class: the path name of the file
// the document came from, the new-document step, update-all-views, which
// tells every registered view to redisplay from the document, and the
// change notice a view or command gives after it changed the document.

#include <functional>
#include <string>
#include <vector>

namespace platform {

// A view of a document: something that redisplays itself when told to.
class CDocumentView {
public:
    virtual void OnUpdate() = 0;

protected:
    ~CDocumentView() = default;
};

class CDocument {
public:
    virtual ~CDocument() = default;

    const std::string& GetPathName() const { return pathName; }
    void SetPathName(std::string path) { pathName = std::move(path); }

    // The framework's new-document step: the document no longer has a file.
    virtual bool OnNewDocument();

    void AddView(CDocumentView* view);
    void RemoveView(CDocumentView* view);
    // Every registered view except `sender` redisplays.
    void UpdateAllViews(CDocumentView* sender = nullptr);

    // Whatever shows the document's state beside its views (the main
    // window's modified mark) is told of every change through `handler`.
    void SetChangedHandler(std::function<void()> handler) { changedHandler = std::move(handler); }
    // Called by a view or command after it changed the document.
    void NotifyChanged() const {
        if (changedHandler) changedHandler();
    }

private:
    std::function<void()> changedHandler;
    std::string pathName;
    std::vector<CDocumentView*> views;
};

}  // namespace platform
