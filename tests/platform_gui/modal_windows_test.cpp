/*
 * Checks message boxes, file dialogs, template dialogs, timers and child frames without a person
 * at the screen. Many tests fill a ModalAnswers with callbacks and install it through
 * ScopedModalAnswers; requests then go to the callbacks and are recorded in the same object for
 * later checks. Other tests let the real window run and queue a zero-delay timer beforehand, which
 * fires inside the window's own event loop and closes it. The timer has to be queued first,
 * because the call that opens the window does not return until it closes.
 */
#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "platform/mdi_child_frame.h"
#include "platform/message_box.h"
#include "platform/modal_seam.h"
#include "platform/window_timers.h"
#include "res/dialog_templates.h"
#include "tests/support/qt_application.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <sys/stat.h>

using namespace platform;

namespace {

class ModalWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { TestApplication(); }
};

TEST_F(ModalWindowsTest, MessageBoxTakesTheInstalledAnswerAndRecordsTheQuestion) {
    // Declared before the scope, so it outlives the installation that uses it. Requests are
    // recorded in this very object, which is why it can be read after the call.
    ModalAnswers answers;
    answers.messageBox = [](const MessageBoxRequest&) { return IDNO; };
    ScopedModalAnswers scope(answers);
    EXPECT_EQ(MessageBox(nullptr, "Save?", "Torvia", MB_YESNOCANCEL), IDNO);
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    EXPECT_EQ(answers.messageBoxes[0].text, "Save?");
    EXPECT_EQ(answers.messageBoxes[0].caption, "Torvia");
    EXPECT_EQ(answers.messageBoxes[0].type, MB_YESNOCANCEL);
}

TEST_F(ModalWindowsTest, UnansweredRequestsAreCancelled) {
    ModalAnswers answers;
    ScopedModalAnswers scope(answers);
    // With no callback set, a message box answers IDCANCEL and a file dialog returns no name, so a
    // forgotten answer can't block the test. The file request is still recorded.
    EXPECT_EQ(MessageBox(nullptr, "?", "", MB_OKCANCEL), IDCANCEL);
    EXPECT_FALSE(GetSaveFileName(nullptr, "A(*.a)|*.a||", "/tmp").has_value());
    ASSERT_EQ(answers.fileDialogs.size(), 1u);
    EXPECT_TRUE(answers.fileDialogs[0].save);
    EXPECT_EQ(answers.fileDialogs[0].initialFolder, "/tmp");
}

TEST_F(ModalWindowsTest, SaveDialogOpensInItsFolderWithNoNameTypedIn) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString shownFolder;
    // A starting value that differs from the expected empty text, so the test fails if the name
    // field is never found.
    QString typedName = "not looked at";
    // Looks at the dialog once it runs, then cancels it.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownFolder = dialog->directory().absolutePath();
        // The field is looked up by the object name it has in Qt's own file dialog.
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) typedName = name->text();
        dialog->reject();
    });
    EXPECT_FALSE(GetSaveFileName(nullptr, "A(*.a)|*.a||", folder.path()).has_value());
    EXPECT_EQ(shownFolder, QDir(folder.path()).absolutePath());
    EXPECT_EQ(typedName, "");
}

TEST_F(ModalWindowsTest, EveryModalWindowGivesTheKeyboardBackWhereItWas) {
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    second->move(0, 40);
    window.show();
    // Three ways of opening a modal window, each of which must restore the focus by itself. The
    // last is a plain QDialog built in code and run through ExecModal, with a focused field of its
    // own.
    const std::pair<const char*, std::function<void()>> windows[] = {
        {"message box", [&] { MessageBox(&window, "Go on?", "Torvia", MB_OK); }},
        {"file dialog", [&] { GetOpenFileName(&window, "A(*.a)|*.a||", QDir::tempPath()); }},
        {"window built in code",
         [&] {
             QDialog dialog(&window);
             auto* field = new QLineEdit(&dialog);
             field->setFocus();
             ExecModal(dialog);
         }},
    };
    for (const auto& [what, run] : windows) {
        // Each round starts with the focus on the second field, because the previous round's timer
        // moved it to the first.
        QApplication::setActiveWindow(&window);
        second->setFocus();
        // Where the window leaves the focus when it closes, as the main
        // window's activation may: the first control.
        QTimer::singleShot(0, [&] {
            first->setFocus();
            QApplication::activeModalWidget()->close();
        });
        run();
        // The control that has the focus as the window becomes active again.
        EXPECT_EQ(window.focusWidget(), second) << what;
    }
}

TEST_F(ModalWindowsTest, SaveDialogAsksAboutTheFinalName) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile existing(folder.filePath("x.2024.data"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    ModalAnswers answers;
    // The chosen name "x.2024" does not exist; only after withExtension turns it into
    // "x.2024.data" does it match the file created above. The replace question must therefore come
    // after the extension is added, and must show the full name. The yes answer lets that final
    // name be returned.
    answers.fileDialog = [&](const FileDialogRequest&) { return std::optional<QString>(folder.filePath("x.2024")); };
    answers.messageBox = [](const MessageBoxRequest&) { return IDYES; };
    ScopedModalAnswers scope(answers);
    const auto withExtension = [](const QString& name) { return name + ".data"; };
    EXPECT_EQ(GetSaveFileName(nullptr, "A(*.a)|*.a||", folder.path(), withExtension), folder.filePath("x.2024.data"));
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    EXPECT_TRUE(answers.messageBoxes[0].text.contains(folder.filePath("x.2024.data")));
    EXPECT_EQ(answers.messageBoxes[0].type, MB_YESNO | MB_ICONEXCLAMATION);
}

// A pipe or a folder is refused before the question about replacing it.
TEST_F(ModalWindowsTest, SaveDialogRefusesANameThatCannotBeWrittenBeforeAskingToReplaceIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Only the owner may read or write the pipe. It is never opened, as opening a pipe can wait
    // for the other end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath("pipe.pdf")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.pdf"));
    for (const char* name : {"pipe.pdf", "folder.pdf"}) {
        SCOPED_TRACE(name);
        ModalAnswers answers;
        answers.fileDialog = [&](const FileDialogRequest&) { return std::optional<QString>(folder.filePath(name)); };
        // Answers yes to whatever is asked, so an empty result can't come from a declined
        // replacement.
        answers.messageBox = [](const MessageBoxRequest&) { return IDYES; };
        ScopedModalAnswers scope(answers);
        EXPECT_FALSE(GetSaveFileName(nullptr, "A(*.a)|*.a||", folder.path()).has_value());
        // Exactly one box, of the error kind, means that the replace question was not asked as
        // well.
        ASSERT_EQ(answers.messageBoxes.size(), 1u);
        EXPECT_EQ(answers.messageBoxes[0].type, MB_OK | MB_ICONERROR);
        EXPECT_FALSE(answers.messageBoxes[0].text.contains("replace"));
    }
}

TEST_F(ModalWindowsTest, FileDialogFilterBecomesQtsForm) {
    // The input alternates names and patterns separated by "|" and ends with "||". Each pair
    // becomes "name (patterns)", semicolons between patterns become spaces, and pairs are joined
    // with ";;". The name is kept whole, so one that already shows its pattern ends up with it
    // twice.
    EXPECT_EQ(QtFileFilter("Radio Program Data Files(*.data)|*.data||"), "Radio Program Data Files(*.data) (*.data)");
    EXPECT_EQ(QtFileFilter("A|*.a;*.b|B|*.c||"), "A (*.a *.b);;B (*.c)");
}

// Counts the calls to its handlers. Its OnOK doesn't call the base class, so pressing OK leaves
// the dialog open and a second button can be pressed in the same run.
class CountingDialog : public CDialog {
public:
    CountingDialog() : CDialog(res::ReadWriteDialog()) {}
    int initCount = 0;
    int okCount = 0;

protected:
    bool OnInitDialog() override {
        ++initCount;
        return true;
    }
    void OnOK() override { ++okCount; }  // stays open, as the progress dialog does
};

TEST_F(ModalWindowsTest, ModalDialogRunsItsInitialisationAndButtonsThroughTheSeam) {
    ModalAnswers answers;
    // Runs in place of the dialog's event loop, when the buttons already exist. The OK click only
    // raises the counter; the Cancel click sets the result that DoModal then returns.
    answers.dialog = [](CDialog& dialog) {
        GetDlgItem<QPushButton>(&dialog, IDOK)->click();
        GetDlgItem<QPushButton>(&dialog, IDCANCEL)->click();
        return dialog.result();
    };
    ScopedModalAnswers scope(answers);
    CountingDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.initCount, 1);
    EXPECT_EQ(dialog.okCount, 1);
}

TEST_F(ModalWindowsTest, WindowTimersCallTheHandlerWithTheirNumber) {
    QObject window;
    std::vector<int> fired;
    // The handler writes to fired, which is declared earlier and so outlives the timers.
    CWindowTimers timers(&window, [&fired](int id) { fired.push_back(id); });
    timers.SetTimer(2, 1);
    EXPECT_TRUE(timers.IsTimerRunning(2));
    while (fired.empty()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Only the first entry is compared, so the test doesn't depend on how often the timer fired.
    EXPECT_EQ(fired.front(), 2);
    timers.KillTimer(2);
    EXPECT_FALSE(timers.IsTimerRunning(2));
}

// Replaces the close handling with hiding, without calling the base class, so the frame stays
// alive and can be shown again.
class HidingFrame : public CMDIChildWnd {
protected:
    void OnClose() override { hide(); }
};

TEST_F(ModalWindowsTest, ChildFrameCloseRequestGoesToOnClose) {
    QMdiArea area;
    auto* hiding = new HidingFrame;
    area.addSubWindow(hiding);
    hiding->show();
    // close() returns false when the close request was not accepted. The frame must then be hidden
    // yet still be listed in the area.
    EXPECT_FALSE(hiding->close());
    EXPECT_TRUE(hiding->isHidden());
    EXPECT_EQ(area.subWindowList().size(), 1);

    // QPointer turns null when its object is destroyed, so the deletion can be checked without
    // touching freed memory.
    QPointer<CMDIChildWnd> closing = new CMDIChildWnd;
    area.addSubWindow(closing);
    closing->show();
    EXPECT_TRUE(closing->close());
    // A deletion put off with deleteLater() waits for an event loop, and none runs here, so the
    // pending deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
}

TEST_F(ModalWindowsTest, DialogsAskForACloseButtonOnlyAndKeepTheirSize) {
    CountingDialog dialog;
    // Creates the window without running it modally, so its flags and size can be read directly.
    dialog.Create();
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are how Qt expresses a window that can't be resized.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "a fixed size, so nothing to maximise";
}

}  // namespace
