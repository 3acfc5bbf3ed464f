#pragma once
// What the main window and its commands ask of the application: the files
// of the document, the dialogs the application runs, and what the title and
// the close question need. The application implements it; the window and
// the command rows reach the application only through it.

#include "link/rw_job.h"

class CTorviaDoc;
class QString;
class RecoveryKeeper;
namespace platform {
class CMultiDocTemplate;
class CRecentFileList;
}  // namespace platform

class AppCalls {
public:
    // Every way of opening a file ends here. Unsaved changes are asked about
    // first; a file of another size than a memory image opens only when the
    // user says so. A missing file is reported with "IDS_NO_FIND"; a file
    // that cannot be read with its name and the system's reason. Either way
    // the current document and its windows stay.
    virtual CTorviaDoc* OpenDocumentFile(const QString& path) = 0;
    virtual void OpenRecentFile(const QString& path) = 0;
    // A backup of a radio's memory opened as the document; it stays as it
    // was read: Save asks for a name of its own.
    virtual bool OpenRadioBackup(const QString& path) = 0;

    virtual bool OnFileNew() = 0;
    virtual void OnFileOpen() = 0;
    // Both return whether the document was written to a file.
    virtual bool OnFileSave() = 0;
    virtual bool OnFileSaveAs() = 0;
    // The channel list exchanged as CSV; an import refreshes every view.
    virtual void OnImportChannels() = 0;
    virtual void OnExportChannels() = 0;
    // The document against another memory image, field by field.
    virtual void OnCompareWithFile() = 0;
    // The backups of what radios held: opened, or compared with the document.
    virtual void OnRadioBackups() = 0;
    // The printout of the document: printed, previewed, or exported as PDF.
    virtual void OnFilePrint() = 0;
    virtual void OnFilePrintPreview() = 0;
    virtual void OnExportPdf() = 0;
    virtual void OnAppAbout() = 0;
    virtual void RunPortDialog() = 0;
    virtual void RunReadWriteDialog(Direction direction) = 0;
    virtual void RunWriteSeveralDialog() = 0;
    virtual void RunCompareWithRadio() = 0;

    // The question before the main window closes: true when it may close.
    virtual bool ConfirmClose() = 0;
    // What the title bar and the save question call the document: its file
    // name, "Untitled", or that it was read from the radio.
    virtual QString DocumentName() const = 0;
    // Keeps the document's unsaved work; nullptr before the start.
    virtual RecoveryKeeper* Recovery() const = 0;
    virtual const platform::CMultiDocTemplate& EditorTemplate(int index) const = 0;
    virtual platform::CRecentFileList& RecentFiles() = 0;

protected:
    ~AppCalls() = default;
};
