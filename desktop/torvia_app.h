#pragma once
// The application object: start-up and exit, the three editor templates
// (channel list, settings, DTMF; only the first makes documents), the one
// document with its file commands New, Open, Save and Save As, the
// recent-file list, and the question asked before unsaved changes would be
// lost (New, Open, Read from Radio, closing the main window).

#include "desktop/app_calls.h"
#include "editors/editor_frames.h"
#include "link/rw_job.h"
#include "platform/doc_template.h"
#include "platform/file_lock.h"

#include <QStringList>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CMainFrame;
class CTorviaDoc;
class RecoveryKeeper;
struct RecoveryRecord;
namespace platform {
class CDocManager;
class CRecentFileList;
}  // namespace platform

class CTorviaApp final : public AppCalls {
public:
    using ViewFactory = platform::CMultiDocTemplate::ViewFactory;
    // The radio link's dialogs, run modally on the main window: the port
    // selection, the read (direction 0) or write (1) progress dialog, the
    // write to several radios and the comparison with what a radio holds.
    struct LinkDialogs {
        std::function<void(QWidget* owner)> port;
        // Returns the radio backup the user chose to open from it, or "".
        std::function<std::filesystem::path(QWidget* owner, Direction direction)> readWrite;
        std::function<void(QWidget* owner)> writeSeveral;
        std::function<void(QWidget* owner)> compareWithRadio;
    };

    CTorviaApp(std::array<ViewFactory, kEditorCount> editorViews, LinkDialogs linkDialogs = {});
    ~CTorviaApp();
    CTorviaApp(const CTorviaApp&) = delete;
    CTorviaApp& operator=(const CTorviaApp&) = delete;

    // `arguments`: the command line after the program name; the first names
    // a .data file to open. False when start-up fails and the program ends.
    bool InitInstance(const QStringList& arguments);
    void ExitInstance();

    CTorviaDoc* OpenDocumentFile(const QString& path) override;
    bool OpenRadioBackup(const QString& path) override;
    void OpenRecentFile(const QString& path) override;
    bool OnFileNew() override;
    void OnFileOpen() override;
    bool OnFileSave() override;
    bool OnFileSaveAs() override;
    void OnImportChannels() override;
    void OnExportChannels() override;
    void OnCompareWithFile() override;
    void OnRadioBackups() override;
    void OnFilePrint() override;
    void OnFilePrintPreview() override;
    void OnExportPdf() override;
    void OnAppAbout() override;
    void RunPortDialog() override;
    void RunReadWriteDialog(Direction direction) override;
    void RunWriteSeveralDialog() override;
    void RunCompareWithRadio() override;

    // Ends every open edit, then, when the document is modified, asks
    // whether to save it: true when the caller may replace or close it
    // (saved, or the changes discarded), false when the user cancelled or
    // the save did not write the file.
    bool MaySaveChanges();
    bool ConfirmClose() override { return MaySaveChanges(); }
    QString DocumentName() const override;

    // Unsaved work recovered after a crash becomes the document: the file it
    // belongs to as it is on the disk, and the work a step on top of it. A
    // file gone or changed by another program since is said, and Save asks
    // before replacing a changed one. The work is kept for recovery again at
    // once; false when it could not be.
    bool TakeRecoveredWork(const RecoveryRecord& record);
    RecoveryKeeper* Recovery() const override { return recovery.get(); }

    CMainFrame* MainWindow() const { return mainFrame.get(); }
    const platform::CMultiDocTemplate& EditorTemplate(int index) const override;
    platform::CRecentFileList& RecentFiles() override;

private:
    // Says, before anything is saved, that the recovered work's file is gone
    // or was changed by another program.
    void SayRecoveredFileProblem(const char* key, const QString& file);
    // Locks `path` for a save into `lock`, waiting a while for another
    // program's change of it; false, and said, when it stays locked.
    bool LockForSave(const std::string& path, std::optional<platform::FileLock>& lock);
    // Writes the document to `path` (the caller holds its lock); on success
    // the path becomes the document's path name, on failure a message names
    // the file and the reason and nothing changes.
    bool SaveDocument(const std::string& path);
    bool ReadDocumentFile(CTorviaDoc& document, const QString& path, std::string& error);
    // `declined` tells whether the user chose not to open it after all.
    CTorviaDoc* OpenDocumentFile(const QString& path, bool& declined);
    // Asks before a file of another size than a memory image is opened.
    bool MayOpenSize(const QString& path) const;
    std::unique_ptr<CTorviaDoc> NewDocument();

    std::array<std::unique_ptr<platform::CMultiDocTemplate>, kEditorCount> editorTemplates;
    LinkDialogs linkDialogs;
    std::unique_ptr<CMainFrame> mainFrame;
    std::unique_ptr<platform::CDocManager> documents;
    std::unique_ptr<RecoveryKeeper> recovery;
};
