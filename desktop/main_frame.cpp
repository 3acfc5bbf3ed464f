#include "desktop/main_frame.h"

#include "core/app_config.h"
#include "core/lang_text.h"
#include "desktop/channel_commands.h"
#include "desktop/demo_radio.h"
#include "desktop/screen_layout.h"
#include "desktop/status_notice.h"
#include "desktop/torvia_app.h"
#include "desktop/tree_bar.h"
#include "editors/current_document.h"
#include "editors/dch_view.h"
#include "editors/lang_display.h"
#include "image/torvia_doc.h"
#include "link/radio_link.h"
#include "link/serial.h"
#include "platform/form_view.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/recent_file_list.h"
#include "res/main_menu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QWindow>

namespace {

QString BuiltInText(const char* text) { return QString::fromUtf8(text); }

// Room left for the window manager's title bar and borders until the
// window is on the screen and its frame can be measured.
constexpr QMargins kFrameAllowance(8, 32, 8, 8);

// A language text with its %1 filled in; a text without one (or missing
// from the language file) stays as it is.
QString WithArgument(const QString& text, const QString& argument) {
    return text.contains(QStringLiteral("%1")) ? text.arg(argument) : text;
}

}  // namespace

CMainFrame::CMainFrame(CTorviaApp& app)
    : app(app), mdiArea(new QMdiArea(this)), timers(this, [this](int id) { OnTimer(id); }) {
    SetMainFrame(this);
    setWindowTitle(LangText(AppConfig::title));
    // The client area scrolls to child frames outside it.
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
    setAcceptDrops(true);

    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    CreateTreeBar();

    // 1350 x 750, or four fifths of a larger desktop so that the settings
    // form shows whole beside the tree; never larger than the desktop.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        wantedSize = wantedSize.expandedTo(screen->availableGeometry().size() * 4 / 5);
    }
    PlaceOnScreen(wantedSize, kFrameAllowance);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this] { FollowActiveFrame(); });
    timers.SetTimer(kClockTimer, 1000);
    UpdateCommandStates();
}

CMainFrame::~CMainFrame() {
    if (MainFrame() == this) SetMainFrame(nullptr);
    // The bars hide while the frame is taken apart; that must not reach it.
    disconnect(treeBar, nullptr, this, nullptr);
    disconnect(statusBar(), nullptr, this, nullptr);
}

QAction* CMainFrame::AddCommand(int id, const QString& text) {
    auto* action = new QAction(text, this);
    commands[id] = action;
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    return action;
}

QAction* CMainFrame::Command(int id) const {
    auto it = commands.find(id);
    return it == commands.end() ? nullptr : it->second;
}

void CMainFrame::CreateMenus() {
    for (const res::MenuPopup& popup : res::MainMenu()) {
        QMenu* menu = menuBar()->addMenu(BuiltInText(popup.title));
        if (!popup.titleKey) toolMenu = menu->menuAction();
        for (const res::MenuItem& item : popup.items) {
            if (item.command == res::kSeparator) {
                menu->addSeparator();
            } else if (item.command == res::ID_FILE_MRU_FILE1) {
                fileMenu = menu;
                for (int entry = 0; entry < 4; ++entry) {
                    QAction* action = AddCommand(res::ID_FILE_MRU_FILE1 + entry, QString());
                    action->setVisible(false);
                    menu->addAction(action);
                    recentFileActions << action;
                }
            } else {
                menu->addAction(AddCommand(item.command, BuiltInText(item.text)));
            }
        }
        if (popup.items.size() && popup.items.front().command == res::ID_WINDOW_CASCADE) {
            windowMenu = menu;
        }
        connect(menu, &QMenu::aboutToShow, this, [this] {
            UpdateCommandStates();
            RefreshRecentFiles();
            RefreshWindowList();
        });
    }
    // Commands reached only by their accelerators or the toolbar.
    addAction(AddCommand(res::ID_FILE_NEW, QString()));
    AddCommand(res::ID_SWITCH_LANGUAGE, QString());
    std::map<int, QList<QKeySequence>> shortcuts;
    for (const res::Accelerator& accelerator : res::Accelerators()) {
        shortcuts[accelerator.command].append(QKeySequence(QString::fromLatin1(accelerator.keys)));
    }
    for (const auto& [id, keys] : shortcuts) {
        if (QAction* action = Command(id)) {
            action->setShortcuts(keys);
            action->setShortcutContext(Qt::ApplicationShortcut);
        }
    }
    Command(res::ID_VIEW_TREEBAR)->setCheckable(true);
    Command(res::ID_PROGRAM_DEMO_RADIO)->setCheckable(true);
    Command(res::ID_VIEW_TOOLBAR)->setCheckable(true);
    Command(res::ID_VIEW_STATUS_BAR)->setCheckable(true);
}

void CMainFrame::CreateToolBar() {
    toolBar = addToolBar(QString());
    toolBar->setObjectName(QStringLiteral("ToolBar"));
    toolBar->setIconSize(QSize(16, 15));
    const std::map<int, QStyle::StandardPixmap> icons = {
        {res::ID_FILE_OPEN, QStyle::SP_DialogOpenButton},
        {res::ID_FILE_SAVE, QStyle::SP_DialogSaveButton},
        {res::ID_EDIT_UNDO, QStyle::SP_ArrowBack},
        {res::ID_EDIT_REDO, QStyle::SP_ArrowForward},
        {res::ID_PROGRAM_READ, QStyle::SP_ArrowDown},
        {res::ID_PROGRAM_WRITE, QStyle::SP_ArrowUp},
        {res::ID_FILE_PRINT, QStyle::SP_FileDialogDetailedView},
        {res::ID_SWITCH_LANGUAGE, QStyle::SP_BrowserReload},
    };
    for (int id : res::ToolbarButtons()) {
        if (id == res::kSeparator) {
            toolBar->addSeparator();
            continue;
        }
        QAction* action = Command(id);
        action->setIcon(style()->standardIcon(icons.at(id)));
        toolBar->addAction(action);
    }
    Command(res::ID_VIEW_TOOLBAR)->setChecked(true);
    connect(toolBar, &QToolBar::visibilityChanged, Command(res::ID_VIEW_TOOLBAR), &QAction::setChecked);
}

void CMainFrame::CreateStatusBar() {
    promptPane = new QLabel(BuiltInText(res::kPromptPaneText));
    // A note may name a file, which is never taken for markup.
    promptPane->setTextFormat(Qt::PlainText);
    clockPane = new QLabel(BuiltInText(res::kClockPaneText));
    clockPane->setObjectName(QStringLiteral("clock"));
    clockPane->setProperty("controlId", res::ID_INDICATOR_CLOCK);
    promptPane->setProperty("controlId", res::ID_INDICATOR_PROMPT);
    statusBar()->addWidget(promptPane, 1);
    statusBar()->addPermanentWidget(clockPane);
    Command(res::ID_VIEW_STATUS_BAR)->setChecked(true);
    // Fly-by prompts of the menu items go to the prompt pane.
    connect(statusBar(), &QStatusBar::messageChanged, this,
            [this](const QString& message) { promptPane->setVisible(message.isEmpty()); });
}

void CMainFrame::CreateTreeBar() {
    treeBar = new CTreeBar(this);
    treeBar->setWindowTitle(LangString("IDS_TreeBar"));
    addDockWidget(Qt::LeftDockWidgetArea, treeBar);
    resizeDocks({treeBar}, {treeBar->sizeHint().width()}, Qt::Horizontal);
    treeBar->hide();
    connect(treeBar, &QDockWidget::visibilityChanged, this, [this] { UpdateCommandStates(); });
}

void CMainFrame::UpdateCommandStates() {
    const bool editing = AppConfig::editingEnabled;
    for (int id : {res::ID_FILE_SAVE, res::ID_FILE_SAVE_AS, res::ID_FILE_IMPORT_CHANNELS, res::ID_FILE_EXPORT_CHANNELS,
                   res::ID_FILE_PRINT, res::ID_FILE_PRINT_PREVIEW, res::ID_FILE_EXPORT_PDF, res::ID_PROGRAM_WRITE,
                   res::ID_PROGRAM_WRITE_SEVERAL, res::ID_VIEW_TREEBAR}) {
        Command(id)->setEnabled(editing);
    }
    Command(res::ID_VIEW_TREEBAR)->setChecked(treeBar && treeBar->isVisible());
    Command(res::ID_PROGRAM_DEMO_RADIO)->setChecked(TheDemoRadio().Running());
    UpdateEditCommands();
}

void CMainFrame::UpdateEditCommands() {
    const CTorviaDoc* document = AppConfig::editingEnabled ? CurrentDocument() : nullptr;
    const StepName* undo = document ? document->History().NextUndo() : nullptr;
    const StepName* redo = document ? document->History().NextRedo() : nullptr;
    Command(res::ID_EDIT_UNDO)->setEnabled(undo);
    Command(res::ID_EDIT_REDO)->setEnabled(redo);
    Command(res::ID_EDIT_UNDO)
        ->setText(undo ? LangString("IDS_UNDO_STEP").arg(StepText(*undo)) : LangString("MENU_EDIT_UNDO"));
    Command(res::ID_EDIT_REDO)
        ->setText(redo ? LangString("IDS_REDO_STEP").arg(StepText(*redo)) : LangString("MENU_EDIT_REDO"));
    const bool channelList = document && ActiveChannelView();
    for (const int id : res::ChannelCommands()) {
        if (id != res::kSeparator) Command(id)->setEnabled(channelList);
    }
}

QString CMainFrame::StepText(const StepName& step) {
    return WithArgument(LangString(step.key.c_str()), QString::number(step.number));
}

CDchView* CMainFrame::ActiveChannelView() const {
    // Asked while a frame is taken apart too: only what the client area
    // still knows as its active frame is looked at.
    auto* frame = qobject_cast<platform::CMDIChildWnd*>(mdiArea->activeSubWindow());
    if (!frame || !frame->isVisible()) return nullptr;
    return dynamic_cast<CDchView*>(frame->GetActiveView());
}

void CMainFrame::OnDocumentChanged() {
    RefreshTitle();
    UpdateEditCommands();
    const CTorviaDoc* document = CurrentDocument();
    if (!document || document->History().Recorded() == announcedSteps) return;
    announcedSteps = document->History().Recorded();
    if (const StepName* step = document->History().NextUndo(); step && step->announced) {
        ShowStatusNote("IDS_STEP_DONE", {StepText(*step)});
    }
}

void CMainFrame::UseDemoRadio(bool use) {
    DemoRadio& demo = TheDemoRadio();
    // A read or write may be talking to it right now.
    if (!use && TheRadioLink().serial.HeldBy() != PortUser::kNobody) {
        platform::AfxMessageBox(LangString("IDS_PORT_BUSY"), platform::MB_OK | platform::MB_ICONINFORMATION);
    } else if (!use) {
        demo.Stop(this);
    } else if (std::string problem; demo.Start({}, problem)) {
        demo.Announce(*this);
    } else {
        platform::AfxMessageBox(LangString("IDS_DEMO_RADIO_FAILED").arg(QString::fromStdString(problem)),
                                platform::MB_OK | platform::MB_ICONERROR);
    }
    UpdateCommandStates();
}

void CMainFrame::UndoOrRedo(bool undo) {
    EndEdits();
    CTorviaDoc* document = CurrentDocument();
    if (!document) return;
    const StepName* step = undo ? document->History().NextUndo() : document->History().NextRedo();
    if (!step) return;
    const QString text = StepText(*step);
    if (undo ? document->Undo() : document->Redo()) ShowStatusNote(undo ? "IDS_UNDONE" : "IDS_REDONE", {text});
}

void CMainFrame::ShowChannelMenu(const QPoint& at) {
    UpdateCommandStates();
    QMenu menu(this);
    for (const int id : res::ChannelCommands()) {
        if (id == res::kSeparator) {
            menu.addSeparator();
        } else {
            menu.addAction(Command(id));
        }
    }
    menu.exec(at);
}

void CMainFrame::OnCommand(int id) {
    if (id >= res::ID_FILE_MRU_FILE1 && id < res::ID_FILE_MRU_FILE1 + 4) {
        const QStringList& files = app.RecentFiles().Files();
        const int entry = id - res::ID_FILE_MRU_FILE1;
        if (entry < files.size()) app.OpenRecentFile(files[entry]);
        return;
    }
    switch (id) {
    case res::ID_FILE_NEW: app.OnFileNew(); break;
    case res::ID_FILE_OPEN: app.OnFileOpen(); break;
    case res::ID_FILE_SAVE: app.OnFileSave(); break;
    case res::ID_FILE_SAVE_AS: app.OnFileSaveAs(); break;
    case res::ID_FILE_IMPORT_CHANNELS: app.OnImportChannels(); break;
    case res::ID_FILE_EXPORT_CHANNELS: app.OnExportChannels(); break;
    case res::ID_FILE_PRINT: app.OnFilePrint(); break;
    case res::ID_FILE_PRINT_PREVIEW: app.OnFilePrintPreview(); break;
    case res::ID_FILE_EXPORT_PDF: app.OnExportPdf(); break;
    case res::ID_APP_EXIT: close(); break;
    case res::ID_APP_ABOUT: app.OnAppAbout(); break;
    case res::ID_PROGRAM_PORT: app.RunPortDialog(); break;
    case res::ID_PROGRAM_READ: app.RunReadWriteDialog(Direction::read); break;
    case res::ID_PROGRAM_WRITE: app.RunReadWriteDialog(Direction::write); break;
    case res::ID_PROGRAM_WRITE_SEVERAL: app.RunWriteSeveralDialog(); break;
    case res::ID_PROGRAM_DEMO_RADIO: UseDemoRadio(!TheDemoRadio().Running()); break;
    case res::ID_VIEW_TREEBAR: treeBar->setVisible(!treeBar->isVisible()); break;
    case res::ID_VIEW_TOOLBAR: toolBar->setVisible(!toolBar->isVisible()); break;
    case res::ID_VIEW_STATUS_BAR:
        statusBar()->setVisible(!statusBar()->isVisible());
        Command(id)->setChecked(statusBar()->isVisible());
        break;
    case res::ID_WINDOW_CASCADE: mdiArea->cascadeSubWindows(); break;
    case res::ID_WINDOW_TILE_HORZ: TileHorizontally(); break;
    case res::ID_SWITCH_LANGUAGE: SwitchLanguage(); break;
    case res::ID_EDIT_UNDO: UndoOrRedo(true); break;
    case res::ID_EDIT_REDO: UndoOrRedo(false); break;
    default:
        if (std::ranges::find(res::ChannelCommands(), id) == res::ChannelCommands().end()) break;
        if (CDchView* view = ActiveChannelView(); view && CurrentDocument()) {
            RunChannelCommand(id, *view, *CurrentDocument(), *this);
        }
        break;
    }
    UpdateCommandStates();
    RefreshTitle();
}

void CMainFrame::PlaceOnScreen(QSize size, const QMargins& frame) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        resize(size);
        return;
    }
    const WindowPlace place = MainWindowPlace(size, screen->availableGeometry(), frame);
    placedSize = place.size;
    resize(place.size);
    move(place.framePosition);
}

void CMainFrame::TileHorizontally() {
    // The frame in front first, as the windows lie on each other.
    QList<QMdiSubWindow*> frames;
    for (QMdiSubWindow* window : mdiArea->subWindowList(QMdiArea::StackingOrder)) {
        if (window->isVisible() && !window->isMinimized()) frames.prepend(window);
    }
    for (QMdiSubWindow* window : frames) {
        if (window->isMaximized()) window->showNormal();
    }
    const std::vector<QRect> tiles = ::TileHorizontally(mdiArea->viewport()->rect(), static_cast<int>(frames.size()));
    for (qsizetype i = 0; i < frames.size(); ++i) frames[i]->setGeometry(tiles[static_cast<std::size_t>(i)]);
}

void CMainFrame::FollowActiveFrame() {
    const QMdiSubWindow* active = mdiArea->activeSubWindow();
    int node = -1;
    for (int index = 0; index < kEditorCount; ++index) {
        if (active && active->isVisible() && EditorFrames()[index] == active) node = index;
    }
    treeBar->SelectNode(node);
    UpdateEditCommands();
}

void CMainFrame::ShowStatusNote(const char* key, const QStringList& arguments) {
    noteKey = key ? key : "";
    noteArguments = arguments;
    ShowNote();
}

void CMainFrame::ShowNote() {
    if (noteKey.empty()) {
        promptPane->setText(BuiltInText(res::kPromptPaneText));
        return;
    }
    QString text = LangString(noteKey.c_str());
    for (const QString& argument : noteArguments) text = text.arg(argument);
    promptPane->setText(text);
}

void CMainFrame::RefreshTitle() {
    const CTorviaDoc* document = CurrentDocument();
    setWindowTitle(app.DocumentName() + QStringLiteral("[*] - ") + LangText(AppConfig::title));
    setWindowModified(document && document->IsModified());
}

void CMainFrame::EndEdits() {
    for (QMdiSubWindow* window : mdiArea->subWindowList()) {
        auto* frame = qobject_cast<platform::CMDIChildWnd*>(window);
        if (frame && frame->GetActiveView()) frame->GetActiveView()->EndEdit();
    }
}

void CMainFrame::RelabelStatusBar() {
    ShowNote();
    RelabelStatusNotices(*this);
}

void CMainFrame::RefreshRecentFiles() {
    const QStringList& files = app.RecentFiles().Files();
    for (int entry = 0; entry < recentFileActions.size(); ++entry) {
        QAction* action = recentFileActions[entry];
        action->setVisible(entry < files.size());
        if (entry < files.size()) {
            action->setText(QStringLiteral("&%1 %2").arg(entry + 1).arg(QDir::toNativeSeparators(files[entry])));
        }
    }
}

void CMainFrame::RefreshWindowList() {
    qDeleteAll(windowListActions);
    windowListActions.clear();
    if (!windowMenu) return;
    int number = 0;
    for (QMdiSubWindow* window : mdiArea->subWindowList()) {
        if (window->isHidden()) continue;
        if (number == 0) windowListActions << windowMenu->addSeparator();
        QAction* action = windowMenu->addAction(QStringLiteral("&%1 %2").arg(++number).arg(window->windowTitle()));
        action->setCheckable(true);
        action->setChecked(window == mdiArea->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, window] { mdiArea->setActiveSubWindow(window); });
        windowListActions << action;
    }
}

void CMainFrame::RefreshToolTips() {
    for (int id : res::ToolbarButtons()) {
        if (id == res::kSeparator) continue;
        const std::string key = "IDS_TIP_" + std::to_string(id);
        // A tooltip holds at most 19 bytes of the narrow text.
        const QString tip = LangText(CutLangText(GetLangString(key.c_str()), 19));
        Command(id)->setToolTip(tip);
    }
}

bool CMainFrame::event(QEvent* event) {
    if (event->type() == static_cast<QEvent::Type>(WM_OPEN_EDITOR)) {
        OpenEditor(static_cast<OpenEditorEvent*>(event)->EditorIndex());
        return true;
    }
    const bool result = QMainWindow::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) FitFrameOnScreen();
    return result;
}

void CMainFrame::FitFrameOnScreen() {
    // Once, when the window manager has put its frame around the window:
    // the room allowed for the frame gives way to the frame itself. A size
    // the user chose in an earlier run stays unless it no longer fits.
    if (frameMeasured || !isVisible() || !windowHandle()) return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) return;
    frameMeasured = true;
    if (size() == placedSize)
        PlaceOnScreen(wantedSize, frame);
    else
        KeepOnScreen();
}

void CMainFrame::KeepOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || isMaximized() || isFullScreen()) return;
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull()) frame = kFrameAllowance;
    // pos() is where the frame starts.
    const QRect outer(pos(), size().grownBy(frame));
    if (!screen->availableGeometry().contains(outer)) PlaceOnScreen(size(), frame);
}

void CMainFrame::OpenEditor(int index) {
    if (index < 0 || index >= kEditorCount) return;
    CTorviaDoc* document = CurrentDocument();
    if (!document) return;
    EditorFrameTable& frames = EditorFrames();
    if (platform::CMDIChildWnd* frame = frames[index]) {
        frame->show();
        mdiArea->setActiveSubWindow(frame);
        return;
    }
    const platform::CMultiDocTemplate& editor = app.EditorTemplate(index);
    platform::CMDIChildWnd* frame = editor.CreateNewFrame(*document, *mdiArea);
    if (!frame) {
        platform::AfxMessageBox(BuiltInText(res::kCommandFailed));
        return;
    }
    editor.InitialUpdateFrame(*frame);
    frames[index] = frame;
    RetitleEditorFrame(index);
    FollowActiveFrame();
}

void CMainFrame::RetitleEditorFrame(int index) {
    platform::CMDIChildWnd* frame = EditorFrames()[index];
    if (!frame) return;
    const QString text = LangItem("TREEMENU_ROOT", index);
    if (!text.isEmpty()) frame->setWindowTitle(text);
}

void CMainFrame::RefreshTexts() {
    AppConfig::langFile.Close();
    AppConfig::langFile.Open(AppConfig::languageFile);
    if (CTorviaDoc* document = CurrentDocument()) document->UpdateAllViews();
    statusBar()->clearMessage();
    RelabelStatusBar();
    treeBar->setWindowTitle(LangString("IDS_TreeBar"));
    treeBar->RelabelTree();
    for (int index = 0; index < kEditorCount; ++index) RetitleEditorFrame(index);
    LocaliseMenus();
    toolBar->setWindowTitle(LangString("IDS_ToolBarTitle"));
    RefreshToolTips();
    UpdateCommandStates();
    RefreshTitle();
}

void CMainFrame::LocaliseMenus() {
    if (!AppConfig::menusLocalised) {
        menuBar()->removeAction(toolMenu);
        AppConfig::menusLocalised = true;
    }
    const QList<QAction*> titles = menuBar()->actions();
    // A maximised child frame puts its system menu in front of the titles.
    const auto localised = std::ranges::count_if(res::MainMenu(), [](const res::MenuPopup& p) { return p.titleKey; });
    const qsizetype first = titles.size() == localised ? 0 : 1;
    qsizetype position = first;
    for (const res::MenuPopup& popup : res::MainMenu()) {
        if (!popup.titleKey) continue;
        if (position < titles.size()) titles[position]->setText(LangString(popup.titleKey));
        ++position;
        for (const res::MenuItem& item : popup.items) {
            if (!item.textKey) continue;
            QAction* action = Command(item.command);
            action->setText(LangString(item.textKey));
            action->setStatusTip(action->text().section(u'\t', 0, 0).remove(u'&'));
        }
    }
    menuBar()->update();
}

void CMainFrame::SwitchLanguage() {
    const std::vector<std::filesystem::path> files = AppConfig::LanguageFiles();
    if (files.empty()) return;
    const QString current = QString::fromStdString(AppConfig::languageFile);
    std::size_t taken = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (QString::fromStdString(files[i].string()).compare(current, Qt::CaseInsensitive) == 0) {
            taken = i + 1 < files.size() ? i + 1 : 0;
            break;
        }
    }
    AppConfig::languageFile = files[taken].string();
    std::error_code error;
    const bool kept =
        platform::WriteProfileText(AppConfig::settingsFile, "setup", "language", files[taken].stem().string(), error);
    RefreshTexts();
    // The language is switched for this run all the same; the user must
    // know it comes back at the next start.
    if (!kept) {
        platform::AfxMessageBox(
            LangString("IDS_SETTING_NOT_KEPT")
                .arg(QString::fromStdString(AppConfig::settingsFile), QString::fromStdString(error.message())),
            platform::MB_OK | platform::MB_ICONEXCLAMATION);
    }
}

QString CMainFrame::ClockText() const {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void CMainFrame::OnTimer(int id) {
    if (id != kClockTimer) return;
    const QString text = ClockText();
    clockPane->setFixedWidth(QFontMetrics(font()).horizontalAdvance(text) + 2 * clockPane->margin() + 8);
    clockPane->setText(text);
}

void CMainFrame::HideAllEditors() {
    for (QMdiSubWindow* window : mdiArea->subWindowList()) {
        window->showNormal();
        window->hide();
    }
    FollowActiveFrame();
}

void CMainFrame::RebuildNavigationTree() {
    treeBar->BuildTree();
    treeBar->RelabelTree();
    treeBar->show();
    FollowActiveFrame();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (app.ConfirmClose())
        event->accept();
    else
        event->ignore();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            app.OpenDocumentFile(url.toLocalFile());
            return;
        }
    }
}
