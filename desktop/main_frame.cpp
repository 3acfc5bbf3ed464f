#include "desktop/main_frame.h"

#include "core/app_config.h"
#include "core/lang_text.h"
#include "desktop/app_calls.h"
#include "desktop/channel_commands.h"
#include "desktop/demo_radio.h"
#include "desktop/list_keys.h"
#include "desktop/recovery_keeper.h"
#include "desktop/screen_layout.h"
#include "desktop/status_notice.h"
#include "desktop/tree_bar.h"
#include "editors/current_document.h"
#include "editors/dch_view.h"
#include "editors/lang_display.h"
#include "image/torvia_doc.h"
#include "link/radio_link.h"
#include "link/serial.h"
#include "platform/announcement.h"
#include "platform/code_page.h"
#include "platform/doc_template.h"
#include "platform/form_view.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/recent_file_list.h"
#include "platform/spoken_name.h"
#include "platform/style_icon.h"
#include "res/main_menu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QWindow>

namespace {

// The status bar's note: a frame in the highlight colour shows where the
// keyboard is while F6 has put it there. (Drawn, not a style sheet: a style
// sheet would cost the start-up a style of its own.)
class NotePane : public QLabel {
public:
    explicit NotePane(const QString& text) : QLabel(text) { setContentsMargins(1, 1, 1, 1); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (!hasFocus()) return;
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// A choice from the View menu holds for this run all the same; the user
// must know it comes back at the next start.
void SaySettingNotKept(const std::error_code& error) {
    platform::AfxMessageBox(
        LangString("IDS_SETTING_NOT_KEPT")
            .arg(QString::fromStdString(AppConfig::settingsFile), QString::fromStdString(error.message())),
        platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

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

CMainFrame::CMainFrame(AppCalls& app, std::span<const ::Command> rows)
    : app(app), rows(rows), mdiArea(new QMdiArea(this)), timers(this, [this](int id) { OnTimer(id); }) {
    SetMainFrame(this);
    setWindowTitle(LangText(AppConfig::title));
    // The client area scrolls to child frames outside it.
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
    setAcceptDrops(true);

    qApp->installEventFilter(new ListKeysFirst(this));
    // The control the keyboard was on last in each editor, where it comes
    // back to.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (platform::CMDIChildWnd* frame : EditorFrames()) {
            QWidget* view = frame ? frame->GetActiveView() : nullptr;
            if (!view || !view->isAncestorOf(now)) continue;
            std::erase_if(lastControls,
                          [view](const QPointer<QWidget>& last) { return !last || view->isAncestorOf(last); });
            lastControls.emplace_back(now);
        }
    });
    platform::SpeakListValues(*this);
    CreateCommands();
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
    disconnect(toolBar, nullptr, this, nullptr);
    disconnect(mdiArea, nullptr, this, nullptr);
}

QAction* CMainFrame::Command(int id) const {
    auto it = commands.find(id);
    return it == commands.end() ? nullptr : it->second;
}

void CMainFrame::CreateCommands() {
    for (const ::Command& command : rows) {
        auto* action = new QAction(command.text ? BuiltInText(command.text) : QString(), this);
        commands[command.id] = action;
        connect(action, &QAction::triggered, this, [this, id = command.id] { RunCommand(id); });
        QList<QKeySequence> keys;
        for (const char* key : command.keys) {
            if (key) keys.append(QKeySequence(QString::fromLatin1(key)));
        }
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::ApplicationShortcut);
        action->setCheckable(command.checked != nullptr);
        if (command.icon != QStyle::SP_CustomBase) action->setIcon(platform::StyleIcon(*style(), command.icon));
        // A shortcut works whether or not its command is in a menu.
        addAction(action);
    }
    for (int entry = 0; entry < res::kRecentFileCount; ++entry)
        recentFileActions << Command(res::ID_FILE_MRU_FILE1 + entry);
}

void CMainFrame::CreateMenus() {
    for (const res::MenuPopup& popup : res::MainMenu()) {
        QMenu* menu = menuBar()->addMenu(BuiltInText(popup.title));
        for (const int id : popup.items) {
            if (id == res::kSeparator) {
                menu->addSeparator();
            } else if (id == res::ID_FILE_MRU_FILE1) {
                fileMenu = menu;
                for (QAction* action : recentFileActions) {
                    action->setVisible(false);
                    menu->addAction(action);
                }
            } else {
                menu->addAction(Command(id));
            }
        }
        if (!popup.items.empty() && popup.items.front() == res::ID_WINDOW_CASCADE) windowMenu = menu;
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            UpdateCommandStates();
            RefreshRecentFiles();
            RefreshWindowList();
            // Opened from the keyboard (Alt and its letter, or Left and
            // Right along the menu bar), the menu says its title: a screen
            // reader names only the item the keyboard lands on.
            if (QGuiApplication::mouseButtons() == Qt::NoButton) platform::Announce(*this, menu->windowTitle());
        });
    }
}

void CMainFrame::CreateToolBar() {
    toolBar = addToolBar(QString());
    toolBar->setObjectName(QStringLiteral("ToolBar"));
    toolBar->setIconSize(QSize(16, 15));
    for (int id : res::ToolbarButtons()) {
        if (id == res::kSeparator) {
            toolBar->addSeparator();
        } else {
            toolBar->addAction(Command(id));
        }
    }
}

void CMainFrame::CreateStatusBar() {
    promptPane = new NotePane(BuiltInText(res::kPromptPaneText));
    // A note may name a file, which is never taken for markup.
    promptPane->setTextFormat(Qt::PlainText);
    // F6 reaches the note, so that a screen reader reads it.
    promptPane->setFocusPolicy(Qt::TabFocus);
    clockPane = new QLabel(BuiltInText(res::kClockPaneText));
    clockPane->setObjectName(QStringLiteral("clock"));
    clockPane->setProperty("controlId", res::ID_INDICATOR_CLOCK);
    promptPane->setProperty("controlId", res::ID_INDICATOR_PROMPT);
    statusBar()->addWidget(promptPane, 1);
    statusBar()->addPermanentWidget(clockPane);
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
    connect(toolBar, &QToolBar::visibilityChanged, this, [this] { UpdateCommandStates(); });
}

void CMainFrame::UpdateCommandStates() {
    for (const ::Command& command : rows) {
        QAction* action = Command(command.id);
        action->setEnabled(!command.enabled || command.enabled(*this));
        if (command.checked) action->setChecked(command.checked(*this));
    }
    const CTorviaDoc* document = AppConfig::editingEnabled ? CurrentDocument() : nullptr;
    const StepName* undo = document ? document->History().NextUndo() : nullptr;
    const StepName* redo = document ? document->History().NextRedo() : nullptr;
    Command(res::ID_EDIT_UNDO)
        ->setText(undo ? LangString("IDS_UNDO_STEP").arg(StepText(*undo)) : LangString("MENU_EDIT_UNDO"));
    Command(res::ID_EDIT_REDO)
        ->setText(redo ? LangString("IDS_REDO_STEP").arg(StepText(*redo)) : LangString("MENU_EDIT_REDO"));
}

QString CMainFrame::StepText(const StepName& step) {
    return WithArgument(LangString(CountedKey(step.key.c_str(), step.number).c_str()), QString::number(step.number));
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
    UpdateCommandStates();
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

void CMainFrame::RunCommand(int id) {
    const ::Command* command = CommandOf(rows, id);
    if (!command) return;
    Dispatch([this, command] {
        if (!command->enabled || command->enabled(*this)) command->run(*this);
    });
}

void CMainFrame::Dispatch(const std::function<void()>& handler) {
    // What the user typed counts, whatever the command: the open edit is
    // stored first, as a loss of focus would store it. The focus then goes
    // back to the editor it was in.
    focusAtCommand = QApplication::focusWidget();
    const QPointer<QWidget> view = FocusedView();
    EndEdits();
    handler();
    if (view && view->isVisible() && !QApplication::focusWidget()) view->setFocus(Qt::OtherFocusReason);
    UpdateCommandStates();
    RefreshTitle();
}

void CMainFrame::RunChannelCommand(void (*command)(const ChannelCommandPlace&)) {
    CDchView* view = ActiveChannelView();
    if (view && CurrentDocument()) command({*view, *CurrentDocument(), *this});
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
    UpdateCommandStates();
}

void CMainFrame::ShowStatusNote(const char* key, const QStringList& arguments) {
    notes.clear();
    AddStatusNote(key, arguments);
}

void CMainFrame::AddStatusNote(const char* key, const QStringList& arguments) {
    if (key) notes.emplace_back(key, arguments);
    ShowNote();
    // A screen reader says the new note where the keyboard is.
    if (key) platform::Announce(*this, NoteText(notes.back()));
}

QString CMainFrame::NoteText(const Note& note) {
    const auto& [key, arguments] = note;
    // A language text may use fewer of the arguments than are given.
    QString text = LangString(key.c_str());
    for (const QString& argument : arguments) {
        if (text.contains(u'%')) text = text.arg(argument);
    }
    return text;
}

void CMainFrame::ShowNote() {
    if (notes.empty()) {
        promptPane->setText(BuiltInText(res::kPromptPaneText));
        promptPane->setAccessibleName(LangString("IDS_NO_NOTE"));
        return;
    }
    QStringList texts;
    for (const Note& note : notes) texts.append(NoteText(note));
    const QString text = texts.join(QStringLiteral("  "));
    promptPane->setText(text);
    // The pane's name changes with the note, which screen readers speak.
    promptPane->setAccessibleName(text);
}

void CMainFrame::MoveFocusToPane(int step) {
    QWidget* editor = nullptr;
    if (auto* frame = qobject_cast<platform::CMDIChildWnd*>(mdiArea->activeSubWindow()))
        editor = frame->GetActiveView();
    std::vector<QWidget*> panes;
    for (QWidget* pane : {static_cast<QWidget*>(&treeBar->Tree()), editor, static_cast<QWidget*>(promptPane)}) {
        if (pane && pane->isVisible()) panes.push_back(pane);
    }
    if (panes.empty()) return;
    // Where the focus was when the key was pressed: ending the open edit
    // may have taken it since.
    const QWidget* focus = focusAtCommand;
    const auto holder =
        std::ranges::find_if(panes, [focus](QWidget* pane) { return pane->isAncestorOf(focus) || pane == focus; });
    const int count = static_cast<int>(panes.size());
    const int at = holder == panes.end() ? (step > 0 ? -1 : 0) : static_cast<int>(holder - panes.begin());
    QWidget* next = panes[static_cast<std::size_t>(((at + step) % count + count) % count)];
    if (next == editor) next = EntryControl(*editor);
    next->setFocus(Qt::ShortcutFocusReason);
}

QWidget* CMainFrame::EntryControl(QWidget& view) const {
    // The control the keyboard was on last, else the first of its Tab order,
    // never the view itself, which a screen reader can only call a pane.
    for (const QPointer<QWidget>& last : lastControls) {
        if (last && last->isVisible() && last->isEnabled() && view.isAncestorOf(last)) return last;
    }
    const QList<QWidget*> controls = platform::TabControls(view);
    return controls.isEmpty() ? &view : controls.front();
}

void CMainFrame::RefreshTitle() {
    const CTorviaDoc* document = CurrentDocument();
    setWindowTitle(app.DocumentName() + QStringLiteral("[*] - ") + LangText(AppConfig::title));
    setWindowModified(document && document->IsModified());
    if (RecoveryKeeper* keeper = app.Recovery()) keeper->Follow();
}

QWidget* CMainFrame::FocusedView() const {
    auto* frame = qobject_cast<platform::CMDIChildWnd*>(mdiArea->activeSubWindow());
    QWidget* view = frame ? frame->GetActiveView() : nullptr;
    return view && view->isAncestorOf(QApplication::focusWidget()) ? view : nullptr;
}

void CMainFrame::EndEdits() {
    const QPointer<QWidget> view = FocusedView();
    for (QMdiSubWindow* window : mdiArea->subWindowList()) {
        auto* frame = qobject_cast<platform::CMDIChildWnd*>(window);
        if (frame && frame->GetActiveView()) frame->GetActiveView()->EndEdit();
    }
    // Back on the control, so that a window opened next (a question, a
    // dialog) gives the keyboard back there, unless it is a text field:
    // what follows may change what the field shows.
    if (view && view->isVisible() && !QApplication::focusWidget()) {
        if (QWidget* entry = EntryControl(*view); !qobject_cast<QLineEdit*>(entry))
            entry->setFocus(Qt::OtherFocusReason);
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
    for (const ::Command& command : rows) {
        const std::string key = "IDS_TIP_" + std::to_string(command.id);
        // A tooltip holds at most 19 bytes of the narrow text.
        const QString tip = LangText(CutLangText(GetLangString(key.c_str()), 19));
        QAction* action = Command(command.id);
        // A command without a menu text (the language switch) is named by
        // its tooltip, so that a screen reader has a name for its button.
        if (!command.text && command.icon != QStyle::SP_CustomBase) action->setText(tip);
        // A screen reader reads a name as it stands: no mnemonic ("打开(&O)").
        const QString spoken = platform::SpokenText(action->text());
        action->setToolTip(tip.isEmpty() ? spoken : tip);
        if (QWidget* button = toolBar ? toolBar->widgetForAction(action) : nullptr) {
            button->setAccessibleName(spoken);
            button->setAccessibleDescription(action->toolTip());
        }
    }
}

bool CMainFrame::event(QEvent* event) {
    if (event->type() == static_cast<QEvent::Type>(WM_OPEN_EDITOR)) {
        const int index = static_cast<OpenEditorEvent*>(event)->EditorIndex();
        Dispatch([this, index] { OpenEditor(index); });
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
        FocusEditor(*frame);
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
    FocusEditor(*frame);
}

void CMainFrame::FocusEditor(platform::CMDIChildWnd& frame) {
    // The keyboard goes with the editor, wherever it was; once the frame's
    // activation is done, which gives the focus to whatever it finds.
    QMetaObject::invokeMethod(
        this,
        [this, frame = QPointer<platform::CMDIChildWnd>(&frame)] {
            if (frame && frame->isVisible() && frame->GetActiveView())
                EntryControl(*frame->GetActiveView())->setFocus(Qt::ShortcutFocusReason);
        },
        Qt::QueuedConnection);
}

void CMainFrame::RetitleEditorFrame(int index) {
    platform::CMDIChildWnd* frame = EditorFrames()[index];
    if (!frame) return;
    const QString text = LangItem("TREEMENU_ROOT", index);
    if (!text.isEmpty()) frame->setWindowTitle(text);
}

void CMainFrame::RefreshTexts() {
    AppConfig::OpenLanguage(AppConfig::languageFile);
    UseQtTranslations();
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
    const QList<QAction*> titles = menuBar()->actions();
    // A maximised child frame puts its system menu in front of the titles.
    const qsizetype first = titles.size() == std::ssize(res::MainMenu()) ? 0 : 1;
    qsizetype position = first;
    for (const res::MenuPopup& popup : res::MainMenu()) {
        if (position < titles.size()) {
            const QString title = LangString(popup.titleKey);
            titles[position]->setText(title);
            // A screen reader names the menu that opens by it.
            if (QMenu* menu = titles[position]->menu()) menu->setWindowTitle(platform::SpokenText(title));
        }
        ++position;
    }
    for (const ::Command& command : rows) {
        if (!command.textKey) continue;
        QAction* action = Command(command.id);
        // A language file of an older version may still write a shortcut
        // after a tab; the menu shows the row's own.
        action->setText(LangString(command.textKey).section(u'\t', 0, 0));
        action->setStatusTip(QString(action->text()).remove(u'&'));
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
    UseLanguage(files[taken].stem().string());
}

void CMainFrame::UseLanguage(const std::string& name) {
    const std::vector<std::filesystem::path> files = AppConfig::LanguageFiles();
    const auto file =
        std::ranges::find_if(files, [&name](const std::filesystem::path& path) { return path.stem() == name; });
    if (file == files.end()) return;
    AppConfig::languageFile = file->string();
    AppConfig::languageNameProblem.clear();
    std::error_code error;
    const bool kept = platform::WriteProfileText(AppConfig::settingsFile, "setup", "language", name, error);
    RefreshTexts();
    NoteSettingsProblems(false);
    if (!kept) SaySettingNotKept(error);
}

void CMainFrame::UseNamesCodePage(const std::string& codePage) {
    if (!platform::CodePage::Select(codePage)) return;
    AppConfig::codePageProblem.clear();
    std::error_code error;
    const bool kept = platform::WriteProfileText(AppConfig::settingsFile, "setup", "CodePage", codePage, error);
    if (CTorviaDoc* document = CurrentDocument()) document->UpdateAllViews();
    UpdateCommandStates();
    ShowStatusNote("IDS_CODE_PAGE_CHOSEN", {QString::fromStdString(codePage)});
    if (!kept) SaySettingNotKept(error);
}

void CMainFrame::NoteSettingsProblems(bool codePageToo) {
    // Without even the English file a problem is said as it stands.
    const auto note = [](const char* key, const std::string& problem) {
        if (problem.empty()) return;
        const QString text = LangString(key);
        const QString said = QString::fromStdString(problem);
        platform::AfxMessageBox(text.isEmpty() ? said : text.arg(said), platform::MB_OK | platform::MB_ICONEXCLAMATION);
    };
    note("IDS_LANG_NOT_USED", AppConfig::LanguageProblem());
    if (codePageToo) note("IDS_CODE_PAGE_UNKNOWN", AppConfig::codePageProblem);
    if (codePageToo) note("IDS_SETTING_NOT_USED", AppConfig::backupsKeptProblem);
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
            Dispatch([this, path = url.toLocalFile()] { app.OpenDocumentFile(path); });
            return;
        }
    }
}
