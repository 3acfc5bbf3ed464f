/*
 * Runs the desktop program around one document: it starts the program up, opens and saves the
 * document's file, and hands radio work to the link dialogs it was given. InitInstance comes first
 * and builds the main frame, then the document manager, then the recovery keeper, since the later
 * ones call back into the earlier. Opening and saving pass through small steps that can each
 * refuse: a size check, the question about unsaved changes, a file lock, then the read or write.
 * These steps share flags in AppConfig: saveAsRequired turns Save into Save As, and closeConfirmed
 * tells MaySaveChanges that a question inside the save was refused.
 */
#include "desktop/torvia_app.h"

#include "core/app_config.h"
#include "desktop/about_dlg.h"
#include "desktop/backups_dlg.h"
#include "desktop/channel_list_exchange.h"
#include "desktop/child_frame.h"
#include "desktop/command_table.h"
#include "desktop/compare_dlg.h"
#include "desktop/file_dialog_folder.h"
#include "desktop/main_frame.h"
#include "desktop/print_commands.h"
#include "desktop/recovery_keeper.h"
#include "desktop/recovery_offer.h"
#include "desktop/startup_stages.h"
#include "editors/current_document.h"
#include "editors/lang_display.h"
#include "editors/store_note.h"
#include "image/recovery_file.h"
#include "image/torvia_doc.h"
#include "platform/doc_manager.h"
#include "platform/file_dialog.h"
#include "platform/file_lock.h"
#include "platform/first_paint.h"
#include "platform/message_box.h"
#include "platform/modal_seam.h"
#include "platform/window_layout.h"
#include "res/main_menu.h"
#include "res/program_icon.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// The folder part of a path, without the separator; empty when there is none.
std::string FolderOf(const std::string& path) {
    // "/home/data/a.data" gives "/home/data". A file directly under the root, "/a.data", has its
    // separator at 0 and gives an empty string, the same as a bare name.
    const std::size_t separator = path.find_last_of('/');
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

// The first field of the document strings: the caption of a frame that is
// never retitled.
QString DocumentTitle() { return QString::fromUtf8(res::kDocumentStrings).section(u'\n', 0, 0); }

// The name a save writes: the chosen name with ".data" on it.
QString DataFileName(const QString& chosen) { return QString::fromStdString(ForceDataExtension(chosen.toStdString())); }

// `reason` is read as UTF-8, so callers may pass either a system error message or a translated
// text turned into a std::string.
void ReportFileError(const QString& path, const std::string& reason) {
    platform::AfxMessageBox(u'"' + path + QStringLiteral("\"\n\n") + QString::fromStdString(reason),
                            platform::MB_OK | platform::MB_ICONERROR);
}

}  // namespace

// In the body `linkDialogs` means the parameter, already moved from; the dialogs are then reached
// through `this->linkDialogs`.
CTorviaApp::CTorviaApp(std::array<ViewFactory, kEditorCount> editorViews, LinkDialogs linkDialogs)
    : linkDialogs(std::move(linkDialogs)) {
    // The position in `editorViews` becomes the editor's index, so the factories must come in the
    // order of the editor constants that InitInstance and EditorTemplate use.
    for (int index = 0; index < kEditorCount; ++index) {
        editorTemplates[index] = std::make_unique<platform::CMultiDocTemplate>(
            [] { return new CChildFrame; }, std::move(editorViews[index]), DocumentTitle());
    }
}

// The templates are members and so outlive this body: the document manager, which was given one of
// them by reference, goes first.
CTorviaApp::~CTorviaApp() {
    // The documents and their frames go before the main frame's client area.
    documents.reset();
    mainFrame.reset();
}

// Returns false when the settings do not load or when the first document can't be made or opened.
// The order of the steps matters, as the callbacks registered on the way use the main frame, the
// document and the keeper.
bool CTorviaApp::InitInstance(const QStringList& arguments) {
    // The per-user store (recent files, window layout) goes to the same
    // folder as the user's own setting.txt.
    QCoreApplication::setOrganizationName(QString::fromUtf8(FileLocations::kUserFolderName));
    QCoreApplication::setApplicationName(QString::fromUtf8(res::kAppName));
    // Desktops match the windows to the menu entry, and so to its icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(FileLocations::kUserFolderName));
    // Nothing has been built when this fails, so the message box has no owner and `mainFrame`
    // stays null, which ExitInstance allows for.
    if (!AppConfig::Load()) {
        platform::AfxMessageBox(QString::fromStdString(AppConfig::loadProblem),
                                platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    startup_stages::Mark("settings");

    mainFrame = std::make_unique<CMainFrame>(*this, Commands());
    // A placement from an earlier session may belong to another screen arrangement, so the frame
    // is checked against the screen only when one was restored.
    if (platform::RestoreWindowPlacement(*mainFrame)) mainFrame->KeepOnScreen();
    startup_stages::Mark("main window");
    // The manager needs the frame's client area now, and both callbacks use `mainFrame` later. The
    // channel list's template is the one that makes documents.
    documents = std::make_unique<platform::CDocManager>(
        *editorTemplates[kChannelListEditor], [this] { return NewDocument(); },
        [this](platform::CDocument& document, const QString& path, std::string& error) {
            return ReadDocumentFile(static_cast<CTorviaDoc&>(document), path, error);
        },
        mainFrame->ClientArea(), res::kRecentFileCount);

    // Only the first argument is opened. A missing file, a refused size question or a failed read
    // gives null and ends the start-up; no empty document takes its place.
    if (arguments.isEmpty() ? !OnFileNew() : !OpenDocumentFile(arguments.front())) return false;
    startup_stages::Mark("document");

    // An X server is sent each picture of the program's icon when a window
    // is made with it; the first paint does without.
    platform::AfterFirstPaint(*mainFrame, [] { QApplication::setWindowIcon(res::ProgramIcon()); });
    startup_stages::EndAtFirstPaint(*mainFrame);
    // Both first-paint callbacks are registered before the window is shown, so the first paint
    // can't slip past them.
    mainFrame->show();
    // ReadDocumentFile has set this already for a file from the command line, but the way through
    // OnFileNew has not.
    AppConfig::editingEnabled = true;
    mainFrame->RebuildNavigationTree();
    // The bars as the user left them, the tree bar included.
    platform::RestoreBarState(*mainFrame);
    mainFrame->RefreshTexts();
    startup_stages::Mark("shown, with its texts");
    mainFrame->NoteSettingsProblems(true);
    // The keeper must exist before left work is offered, because TakeRecoveredWork ends by writing
    // through it. It looks up the current document on each call and so holds no pointer to one.
    recovery = std::make_unique<RecoveryKeeper>(
        [] { return CurrentDocument(); },
        [this](const QString& problem) { mainFrame->ShowStatusNote("IDS_RECOVERY_FAILED", {problem}); });
    OfferLeftWork(mainFrame.get(), [this](const RecoveryRecord& record) { return TakeRecoveredWork(record); });
    startup_stages::Mark("left work looked for");
    return true;
}

// Rebuilds the state in layers: the file from the disk or an empty document, then the recovered
// image on top, then the flags. False means that there was no document or that the work could not
// be stored again.
bool CTorviaApp::TakeRecoveredWork(const RecoveryRecord& record) {
    CTorviaDoc* document = CurrentDocument();
    if (!document) return false;
    std::error_code error;
    const QString file = QFile::decodeName(record.documentPath.c_str());
    // An empty path skips the load. If a load fails, the document starts empty but keeps the
    // recorded path, so it still belongs to that file.
    if (record.documentPath.empty() || !document->LoadDataFile(record.documentPath, error)) {
        document->OnNewDocument();
        document->SetPathName(record.documentPath);
        if (!record.documentPath.empty()) SayRecoveredFileProblem("IDS_RECOVERED_FILE_GONE", file);
    } else if (record.fileStamp) {
        // Save compares the file with what it held when the work began.
        if (CTorviaDoc::StampOf(record.documentPath) != record.fileStamp)
            SayRecoveredFileProblem("IDS_RECOVERED_FILE_CHANGED", file);
        document->RememberFile(record.fileStamp);
    }
    // The image goes in after the load, which would otherwise overwrite it.
    document->ReplaceImage(record.image, {"IDS_STEP_RECOVER"});
    document->readFromRadio = record.readFromRadio;
    AppConfig::editingEnabled = true;
    // Work without a file has nowhere to be saved, and work read from a radio must not silently
    // replace the file the document had before, so both go through Save As.
    AppConfig::saveAsRequired = record.documentPath.empty() || record.readFromRadio;
    mainFrame->RebuildNavigationTree();
    document->UpdateAllViews();
    mainFrame->RefreshTexts();
    mainFrame->ShowStatusNote("IDS_RECOVERED", {DocumentName()});
    // Stored at once, so that a second crash doesn't lose work that was just recovered.
    return recovery && recovery->Write();
}

// The text behind `key` needs a %1 for the file name.
void CTorviaApp::SayRecoveredFileProblem(const char* key, const QString& file) {
    platform::MessageBox(mainFrame.get(), LangString(key).arg(file), LangText(AppConfig::title),
                         platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

std::unique_ptr<CTorviaDoc> CTorviaApp::NewDocument() {
    auto document = std::make_unique<CTorviaDoc>(AppConfig::settingsFile);
    // The handler uses `mainFrame` unchecked; this holds because the frame is made before the
    // document manager and destroyed after it.
    document->SetChangedHandler([this] { mainFrame->OnDocumentChanged(); });
    return document;
}

// The radio flag is tested before the path: a document that had a file and was then read from a
// radio is named as coming from the radio until SaveDocument clears the flag.
QString CTorviaApp::DocumentName() const {
    const CTorviaDoc* document = CurrentDocument();
    if (document && document->readFromRadio) return LangString("IDS_FROM_RADIO");
    if (!document || document->GetPathName().empty()) return LangString("IDS_UNTITLED");
    return QFileInfo(QFile::decodeName(document->GetPathName().c_str())).fileName();
}

// Open edits are ended before the modified test, as a value still being typed might not have
// reached the document yet.
bool CTorviaApp::MaySaveChanges() {
    mainFrame->EndEdits();
    const CTorviaDoc* document = CurrentDocument();
    if (!document || !document->IsModified()) return true;
    // The three labels stand for Yes, No and Cancel in that order, so IDNO below means Discard.
    const int answer = platform::MessageBox(
        mainFrame.get(), LangString("IDS_SAVE_CHANGES").arg(DocumentName()), LangText(AppConfig::title),
        platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION,
        {LangString("IDS_BUTTON_SAVE"), LangString("IDS_BUTTON_DISCARD"), LangString("IDS_BUTTON_CANCEL")});
    if (answer == platform::IDNO) return true;
    if (answer != platform::IDYES) return false;
    // Go on only when the save really wrote the file: a cancelled warning
    // or file dialog, or a failed save, keeps the document and its edits.
    AppConfig::closeConfirmed = true;
    // Both results are needed: a cancelled Save As dialog returns false without touching
    // closeConfirmed, while a refused warning or a failed lock clears it as well.
    const bool written = OnFileSave();
    return written && AppConfig::closeConfirmed;
}

// A path that is no regular file passes without a question, leaving the open itself to report the
// problem. No is the default answer for a wrong size.
bool CTorviaApp::MayOpenSize(const QString& path) const {
    const QFileInfo file(path);
    if (!file.isFile() || file.size() == static_cast<qint64>(kImageSize)) return true;
    const QString text = LangString("IDS_WRONG_SIZE").arg(path).arg(file.size()).arg(kImageSize);
    return platform::MessageBox(mainFrame.get(), text, LangText(AppConfig::title),
                                platform::MB_YESNO | platform::MB_DEFBUTTON2 | platform::MB_ICONEXCLAMATION) ==
           platform::IDYES;
}

// Must run before the destructor, since the layout is read from the living main frame.
void CTorviaApp::ExitInstance() {
    AppConfig::langFile.Close();
    AppConfig::SaveDataFolder();
    if (mainFrame) platform::StoreWindowLayout(*mainFrame);
}

// Called back by the document manager during an open. The flags change only after a successful
// load, so a failed read leaves saveAsRequired as it was.
bool CTorviaApp::ReadDocumentFile(CTorviaDoc& document, const QString& path, std::string& error) {
    std::error_code code;
    if (!document.LoadDataFile(QFile::encodeName(path).toStdString(), code)) {
        error = code.message();
        return false;
    }
    AppConfig::editingEnabled = true;
    AppConfig::saveAsRequired = false;
    mainFrame->RebuildNavigationTree();
    return true;
}

CTorviaDoc* CTorviaApp::OpenDocumentFile(const QString& path) {
    bool declined = false;
    return OpenDocumentFile(path, declined);
}

// The flag is set after the open because ReadDocumentFile clears it. With it set, the next Save
// asks for a name and does not write over the backup.
bool CTorviaApp::OpenRadioBackup(const QString& path) {
    if (!OpenDocumentFile(path)) return false;
    AppConfig::saveAsRequired = true;
    return true;
}

CTorviaDoc* CTorviaApp::OpenDocumentFile(const QString& path, bool& declined) {
    // `declined` stays false here, which lets OpenRecentFile drop the missing file from its list.
    if (!QFileInfo::exists(path)) {
        platform::AfxMessageBox(LangString("IDS_NO_FIND") + QStringLiteral(" \"") + path + u'"');
        return nullptr;
    }
    // The size question comes first, so a user who refuses the file is not asked about unsaved
    // changes. A save that failed counts as declined too, and keeps the entry in the recent-file
    // list.
    declined = !MayOpenSize(path) || !MaySaveChanges();
    if (declined) return nullptr;
    std::string error;
    auto* document = static_cast<CTorviaDoc*>(documents->OpenDocumentFile(path, error));
    if (!document) {
        ReportFileError(path, error);
        return nullptr;
    }
    // The corrections are made before the views are updated, so the views show the corrected
    // values.
    const std::vector<std::string> corrected = document->CorrectOnOpening();
    document->UpdateAllViews();
    mainFrame->RefreshTexts();
    // A note about the file shown before would now mislead. (`path` may be
    // an entry of the recent-file list, which the opening has reordered.)
    mainFrame->ShowStatusNote("IDS_OPENED", {QFile::decodeName(document->GetPathName().c_str())});
    if (!corrected.empty()) NoteCorrections(corrected);
    return document;
}

void CTorviaApp::OpenRecentFile(const QString& path) {
    // A file that is gone or cannot be read leaves the list; one the user
    // chose not to open after all stays.
    bool declined = false;
    if (!OpenDocumentFile(path, declined) && !declined) documents->RecentFiles().Remove(path);
}

// The first document is made through the document manager; later calls empty the existing document
// in place and keep its frames.
bool CTorviaApp::OnFileNew() {
    if (AppConfig::needsNewDocument) {
        if (!documents->OpenNewDocument()) return false;
        // Cleared only after success, so a failed attempt takes this same way again next time.
        AppConfig::needsNewDocument = false;
        mainFrame->RefreshTitle();
        return true;
    }
    CTorviaDoc* document = CurrentDocument();
    // The tests run left to right: the document is emptied only after the user has let the changes
    // go.
    if (!document || !MaySaveChanges() || !document->OnNewDocument()) return false;
    document->UpdateAllViews();
    mainFrame->RefreshTitle();
    mainFrame->ShowStatusNote(nullptr, {});
    return true;
}

void CTorviaApp::OnFileOpen() {
    const std::optional<QString> path =
        platform::GetOpenFileName(mainFrame.get(), DataFileFilter(), FileDialogFolder());
    if (!path) return;
    OpenDocumentFile(*path);
    // Remembered whether or not the file was opened.
    AppConfig::dataFolder = FolderOf(QFile::encodeName(*path).toStdString());
}

// Ends in one of three ways: a write to the document's own path, a change to Save As, or false
// with nothing written. Save As is taken at once when saveAsRequired is set, before any lock or
// question.
bool CTorviaApp::OnFileSave() {
    CTorviaDoc* document = CurrentDocument();
    if (!document) return false;
    if (AppConfig::saveAsRequired) return OnFileSaveAs();

    QString path = QFile::decodeName(document->GetPathName().c_str());
    // From the check for another program's change to the write, the file is
    // locked, the questions included: no change can slip in between.
    std::optional<platform::FileLock> lock;
    // `lock` lives until this function returns, so SaveDocument at the end still writes under it.
    if (!path.isEmpty() && !LockForSave(document->GetPathName(), lock)) return false;
    if (!path.isEmpty() && document->FileChangedOnDisk()) {
        // As text editors ask: another program's change must not be lost
        // without a word.
        const int answer = platform::MessageBox(
            mainFrame.get(), LangString("IDS_CHANGED_ON_DISK").arg(DocumentName()), LangText(AppConfig::title),
            platform::MB_YESNOCANCEL | platform::MB_ICONEXCLAMATION,
            {LangString("IDS_BUTTON_SAVE_OVER"), LangString("IDS_BUTTON_SAVE_AS"), LangString("IDS_BUTTON_CANCEL")});
        if (answer == platform::IDNO) {
            // Save As takes a lock of its own, perhaps on this same path, so this one is released
            // first.
            lock.reset();
            return OnFileSaveAs();
        }
        if (answer != platform::IDYES) {
            // Tells MaySaveChanges that the user backed out, so the document is not closed or
            // replaced.
            AppConfig::closeConfirmed = false;
            return false;
        }
    } else if (!path.isEmpty()) {
        // Even when no other program has changed the file, replacing it needs an OK.
        const int answer =
            platform::MessageBox(mainFrame.get(), LangString("IDS_WARN_SAVE") + path, LangString("IDS_PROMPT"),
                                 platform::MB_OKCANCEL | platform::MB_ICONEXCLAMATION);
        if (answer != platform::IDOK) {
            AppConfig::closeConfirmed = false;
            return false;
        }
    }
    // A document without a file, or whose file is read-only, asks for a name.
    const QFileInfo file(path);
    // A path whose file no longer exists is not read-only, so it goes on to SaveDocument, which
    // writes the file anew.
    if (path.isEmpty() || (file.exists() && !file.isWritable())) {
        lock.reset();
        return OnFileSaveAs();
    }
    return SaveDocument(ForceDataExtension(QFile::encodeName(path).toStdString()));
}

bool CTorviaApp::OnFileSaveAs() {
    const std::optional<QString> chosen =
        platform::GetSaveFileName(mainFrame.get(), DataFileFilter(), FileDialogFolder(), DataFileName);
    if (!chosen) return false;
    // The final name is worked out once, so the lock and the write concern the same file.
    const std::string path = ForceDataExtension(QFile::encodeName(*chosen).toStdString());
    std::optional<platform::FileLock> lock;
    return LockForSave(path, lock) && SaveDocument(path);
}

bool CTorviaApp::LockForSave(const std::string& path, std::optional<platform::FileLock>& lock) {
    std::error_code error;
    // The lock is built inside the caller's optional and so stays held after this function
    // returns; on an error it is emptied again.
    lock.emplace(path, platform::kFileLockPatience, error);
    if (!error) return true;
    lock.reset();
    ReportFileError(QFile::decodeName(path.c_str()),
                    LangString("IDS_FILE_BEING_CHANGED").arg(QString::fromStdString(error.message())).toStdString());
    AppConfig::closeConfirmed = false;
    return false;
}

// The document's path, stamp and flags change only after the write has succeeded, so after a
// failure it still counts as modified. The data folder is set beforehand and changes either way.
bool CTorviaApp::SaveDocument(const std::string& path) {
    CTorviaDoc* document = CurrentDocument();
    if (!document) return false;
    AppConfig::dataFolder = FolderOf(path);
    std::error_code error;
    if (!document->SaveDataFile(path, error)) {
        ReportFileError(QFile::decodeName(path.c_str()), error.message());
        return false;
    }
    document->SetPathName(path);
    document->RememberFile();
    document->SetUnmodified();
    document->readFromRadio = false;
    // The document now belongs to that file: the next Save writes it again.
    AppConfig::saveAsRequired = false;
    documents->RecentFiles().Add(QFile::decodeName(path.c_str()));
    mainFrame->ShowStatusNote("IDS_SAVED", {QFile::decodeName(path.c_str())});
    // Comes last because the title depends on the path and the radio flag set above.
    mainFrame->RefreshTitle();
    return true;
}

void CTorviaApp::OnImportChannels() {
    CTorviaDoc* document = CurrentDocument();
    if (!document) return;
    if (const std::optional<Image> imported = ImportChannelList(mainFrame.get(), *document)) {
        // The import returns a whole image, which goes in as one edit; when it returns none, the
        // document is left untouched.
        document->Edit({"IDS_STEP_IMPORT", 0, true}, [&](Image& image) { image = *imported; });
        document->UpdateAllViews();
    }
}

void CTorviaApp::OnExportChannels() {
    const CTorviaDoc* document = CurrentDocument();
    if (!document) return;
    if (const std::optional<QString> written = ExportChannelList(mainFrame.get(), *document)) {
        mainFrame->ShowStatusNote("IDS_EXPORTED", {*written});
    }
}

void CTorviaApp::OnFilePrint() {
    if (const CTorviaDoc* document = CurrentDocument()) PrintDocument(mainFrame.get(), *document, DocumentName());
}

void CTorviaApp::OnFilePrintPreview() {
    if (const CTorviaDoc* document = CurrentDocument()) PreviewDocument(mainFrame.get(), *document, DocumentName());
}

void CTorviaApp::OnExportPdf() {
    const CTorviaDoc* document = CurrentDocument();
    if (!document) return;
    if (const std::optional<QString> written = ExportDocumentPdf(mainFrame.get(), *document, DocumentName())) {
        mainFrame->ShowStatusNote("IDS_EXPORTED_PDF", {*written});
    }
}

void CTorviaApp::OnCompareWithFile() {
    if (CTorviaDoc* document = CurrentDocument()) RunCompareWithFile(mainFrame.get(), *document);
}

// The dialog is given the application itself and may open a backup through it, so the title is
// renewed when it ends.
void CTorviaApp::OnRadioBackups() {
    CBackupsDlg dialog(*this, mainFrame.get());
    platform::ExecModal(dialog);
    mainFrame->RefreshTitle();
}

void CTorviaApp::OnAppAbout() {
    CAboutDlg about(mainFrame.get());
    about.DoModal();
}

// LinkDialogs may be left empty, and calling an empty std::function throws, hence the test here
// and in the other link commands.
void CTorviaApp::RunPortDialog() {
    if (linkDialogs.port) linkDialogs.port(mainFrame.get());
}

void CTorviaApp::RunWriteSeveralDialog() {
    if (linkDialogs.writeSeveral) linkDialogs.writeSeveral(mainFrame.get());
}

void CTorviaApp::RunCompareWithRadio() {
    if (linkDialogs.compareWithRadio) linkDialogs.compareWithRadio(mainFrame.get());
    mainFrame->RefreshTitle();
}

// A write leaves the document in place and so asks nothing here. If the user then opens a backup,
// OpenDocumentFile asks about unsaved changes itself.
void CTorviaApp::RunReadWriteDialog(Direction direction) {
    // A read replaces the document.
    if (direction == Direction::read && !MaySaveChanges()) return;
    if (linkDialogs.readWrite) {
        const std::filesystem::path backup = linkDialogs.readWrite(mainFrame.get(), direction);
        if (!backup.empty()) OpenRadioBackup(QFile::decodeName(backup.c_str()));
    }
    mainFrame->RefreshTitle();
}

// The index is not checked: it must lie from 0 to kEditorCount - 1.
const platform::CMultiDocTemplate& CTorviaApp::EditorTemplate(int index) const { return *editorTemplates[index]; }

// Valid only once InitInstance has made the document manager.
platform::CRecentFileList& CTorviaApp::RecentFiles() { return documents->RecentFiles(); }
