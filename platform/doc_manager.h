#pragma once
// Stands in for the framework's document manager with its one registered
// template: it makes documents (New), opens a file into a new document,
// closes all documents together with their frames, and keeps the
// recent-file list.

#include "platform/recent_file_list.h"

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMdiArea;

namespace platform {

class CDocument;
class CMultiDocTemplate;

class CDocManager {
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    // Reads the file at `path` into the document; on failure `error` holds
    // the system's reason.
    using FileReader = std::function<bool(CDocument& document, const QString& path, std::string& error)>;

    CDocManager(const CMultiDocTemplate& documentTemplate, DocumentFactory makeDocument, FileReader readFile,
                QMdiArea& area, int recentFileCount);
    ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    // The application's document manager, or nullptr before it exists.
    static CDocManager* Instance();

    CDocument* GetFirstDocument() const;
    // A new document, its new-document step, and a frame showing it; nullptr
    // (and nothing left behind) when a step fails.
    CDocument* OpenNewDocument();
    // A new document read from `path` replaces every open document (their
    // frames are destroyed), a frame shows it, and the path goes to the front
    // of the recent-file list. When the file cannot be read the open
    // documents stay as they are and `error` holds the system's reason.
    CDocument* OpenDocumentFile(const QString& path, std::string& error);
    // Destroys every document and every frame that shows one, without asking.
    void CloseAllDocuments();

    CRecentFileList& RecentFiles() { return recentFiles; }

private:
    CDocument* ShowNewDocument(std::unique_ptr<CDocument> document);
    void DestroyFramesOf(const CDocument& document);

    const CMultiDocTemplate& documentTemplate;
    DocumentFactory makeDocument;
    FileReader readFile;
    QMdiArea& area;
    CRecentFileList recentFiles;
    std::vector<std::unique_ptr<CDocument>> documents;
};

}  // namespace platform
