/*
 * Opening builds a document, gives it a frame and only then stores it in the owning list, so a
 * failed factory, read or frame leaves no entry behind. Closing goes the other way: the frames
 * whose view shows a document are destroyed before the document itself, because views hold plain
 * pointers to it. A pointer local to this source, set by the constructor, gives other code access
 * to the manager.
 */
#include "platform/doc_manager.h"

#include "platform/doc_template.h"
#include "platform/document.h"
#include "platform/form_view.h"
#include "platform/mdi_child_frame.h"

#include <QFile>
#include <QMdiArea>

namespace platform {
namespace {
CDocManager* instance = nullptr;
}

CDocManager::CDocManager(const CMultiDocTemplate& documentTemplate, DocumentFactory makeDocument, FileReader readFile,
                         QMdiArea& area, int recentFileCount)
    : documentTemplate(documentTemplate),
      makeDocument(std::move(makeDocument)),
      readFile(std::move(readFile)),
      area(area),
      recentFiles(QStringLiteral("RecentFileList"), recentFileCount) {
    instance = this;
}

CDocManager::~CDocManager() {
    // Closed by hand here, so that frames and views go while the documents they point to still
    // exist.
    CloseAllDocuments();
    if (instance == this) instance = nullptr;
}

CDocManager* CDocManager::Instance() { return instance; }

CDocument* CDocManager::GetFirstDocument() const { return documents.empty() ? nullptr : documents.front().get(); }

CDocument* CDocManager::OpenNewDocument() {
    std::unique_ptr<CDocument> document = makeDocument();
    if (!document || !document->OnNewDocument()) return nullptr;
    return ShowNewDocument(std::move(document));
}

CDocument* CDocManager::OpenDocumentFile(const QString& path, std::string& error) {
    std::unique_ptr<CDocument> document = makeDocument();
    if (!document) return nullptr;
    if (!readFile(*document, path, error)) return nullptr;
    document->SetPathName(QFile::encodeName(path).toStdString());
    // Only a file that could be read replaces the documents open now.
    CloseAllDocuments();
    CDocument* shown = ShowNewDocument(std::move(document));
    if (shown) recentFiles.Add(path);
    return shown;
}

CDocument* CDocManager::ShowNewDocument(std::unique_ptr<CDocument> document) {
    CMDIChildWnd* frame = documentTemplate.CreateNewFrame(*document, area);
    if (!frame) return nullptr;
    documents.push_back(std::move(document));
    // The view updates after the document is stored; when it is the only one, GetFirstDocument
    // already returns it.
    documentTemplate.InitialUpdateFrame(*frame);
    return documents.back().get();
}

void CDocManager::CloseAllDocuments() {
    for (const auto& document : documents) DestroyFramesOf(*document);
    documents.clear();
}

void CDocManager::DestroyFramesOf(const CDocument& document) {
    for (QMdiSubWindow* window : area.subWindowList()) {
        auto* frame = qobject_cast<CMDIChildWnd*>(window);
        CFormView* view = frame ? frame->GetActiveView() : nullptr;
        if (view && view->GetDocument() == &document) {
            // The order matters: once detached, handlers wrapped by WhileAttached store nothing,
            // so an edit still open would be lost.
            view->EndEdit();
            view->AttachDocument(nullptr);
            // subWindowList returned a list of its own, so deleting a frame does not disturb the
            // loop.
            delete frame;
        }
    }
}

}  // namespace platform
