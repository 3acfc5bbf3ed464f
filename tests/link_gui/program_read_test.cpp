// Read from Radio in the running program: the command runs the progress
// dialog on the one document, a completed read shows the radio's memory in
// the channel list, and the next Save asks for a file name.

#include "desktop/compare_dlg.h"
#include "desktop/editor_form_view.h"
#include "desktop/main_frame.h"
#include "desktop/port_dlg.h"
#include "desktop/rw_dlg.h"
#include "desktop/torvia_app.h"
#include "editors/current_document.h"
#include "image/image_rules.h"
#include "platform/modal_seam.h"
#include "res/main_menu.h"
#include "tests/link_gui/link_dialog_fixture.h"

#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTreeWidget>

#include <fstream>

#include <filesystem>

namespace {

constexpr int kReadFromRadio = 32771;

class ProgramReadTest : public LinkTest {
protected:
    void SetUp() override {
        TestApplication();
        LinkTest::SetUp();
        // The program folder: settings and the English texts.
        std::filesystem::create_directories(folder / "Data");
        std::filesystem::copy_file(TORVIA_SOURCE_DIR "/Data/lang_en.lng", folder / "Data/lang_en.lng");
        std::ofstream(folder / "Data/setting.txt") << "[setup]\nlanguage=lang_en\nCommPort=1\n"
                                                      "[Torvia]\ntitle=Torvia\n";
        qputenv("TORVIA_HOME", QByteArray::fromStdString(folder.string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((folder / "config").string()));
        qputenv("XDG_STATE_HOME", QByteArray::fromStdString((folder / "state").string()));
        // Port 1 is the radio for this run; no other port answers.
        for (int port = 1; port <= kLastScanPort; ++port) MapPortForThisRun(port, (folder / "absent").string());
        MapPortForThisRun(1, StartRadio().DevicePath());
        SetLinkTimingsForThisRun(PatientTimings());
        scope.emplace(answers);
        app = std::make_unique<CTorviaApp>(
            TemplateEditorViews(), CTorviaApp::LinkDialogs{RunPortDialog, RunReadWriteDialog, {}, RunCompareWithRadio});
        ASSERT_TRUE(app->InitInstance({}));
    }

    void TearDown() override {
        app.reset();
        scope.reset();
        for (int port = 1; port <= kLastScanPort; ++port) MapPortForThisRun(port, {});
        SetLinkTimingsForThisRun({});
        AppConfig::langFile.Close();
        qunsetenv("TORVIA_HOME");
        LinkTest::TearDown();
    }

    platform::ModalAnswers answers;
    std::optional<platform::ScopedModalAnswers> scope;
    std::unique_ptr<CTorviaApp> app;
};

TEST_F(ProgramReadTest, AReadShowsTheRadioInTheChannelListAndSaveAsksForAName) {
    CMainFrame& frame = *app->MainWindow();
    // The user opens the settings editor first; the read hides it.
    frame.OpenEditor(kSettingsEditor);
    ASSERT_TRUE(EditorFrames()[kSettingsEditor]);
    const Image beforeRead = CurrentDocument()->image;

    int dialogsRun = 0;
    answers.dialog = [&](platform::CDialog& dialog) {
        ++dialogsRun;
        bool closed = false;
        QObject::connect(&dialog, &QDialog::finished, [&] { closed = true; });
        platform::GetDlgItem<QAbstractButton>(&dialog, platform::IDOK)->click();
        EXPECT_TRUE(AwaitCondition([&] { return closed; }));
        return dialog.result();
    };
    frame.Command(kReadFromRadio)->trigger();
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(dialogsRun, 1);
    EXPECT_TRUE(answers.messageBoxes.empty());
    // The radio's memory holds values the image rules correct (special tones
    // without a decode tone, a backlight above 10): they are a step of
    // their own after the read.
    Image corrected = PatternMemory();
    ASSERT_TRUE(ApplyImageRules(corrected));
    EXPECT_EQ(CurrentDocument()->image, corrected);
    platform::CMDIChildWnd* channelList = EditorFrames()[kChannelListEditor];
    ASSERT_TRUE(channelList);
    EXPECT_TRUE(channelList->isVisible());
    EXPECT_EQ(frame.ClientArea().activeSubWindow(), channelList);
    EXPECT_FALSE(EditorFrames()[kSettingsEditor]->isVisible());

    // Save turns into Save As: a file dialog, no overwrite warning.
    app->OnFileSave();
    ASSERT_EQ(answers.fileDialogs.size(), 1u);
    EXPECT_TRUE(answers.fileDialogs[0].save);
    EXPECT_TRUE(answers.messageBoxes.empty());

    // The read is a step: undo brings back the image from before it.
    EXPECT_TRUE(frame.isWindowModified()) << "corrected since it was read";
    frame.Command(res::ID_EDIT_UNDO)->trigger();
    EXPECT_EQ(CurrentDocument()->image, PatternMemory());
    EXPECT_FALSE(frame.isWindowModified()) << "the document stands for the radio";
    frame.Command(res::ID_EDIT_UNDO)->trigger();
    EXPECT_EQ(CurrentDocument()->image, beforeRead);
    EXPECT_TRUE(frame.isWindowModified());
}

TEST_F(ProgramReadTest, CompareWithRadioReadsIntoAnImageOfItsOwnAndListsTheDifferences) {
    CMainFrame& frame = *app->MainWindow();
    CTorviaDoc& document = *CurrentDocument();
    const Image before = document.image;
    QString readTitle;
    answers.dialog = [&](platform::CDialog& dialog) {
        readTitle = dialog.windowTitle();
        bool closed = false;
        QObject::connect(&dialog, &QDialog::finished, [&] { closed = true; });
        platform::GetDlgItem<QAbstractButton>(&dialog, platform::IDOK)->click();
        EXPECT_TRUE(AwaitCondition([&] { return closed; }));
        return dialog.result();
    };
    QString countText, otherColumn;
    answers.window = [&](QDialog& window) {
        auto& compare = dynamic_cast<CCompareDlg&>(window);
        countText = compare.Count().text();
        otherColumn = compare.List().headerItem()->text(2);
        // Take every difference: the document becomes what the radio holds,
        // but for the values the image rules correct on every step.
        compare.List().selectAll();
        compare.TakeButton().click();
        return int(QDialog::Rejected);
    };
    frame.Command(res::ID_PROGRAM_COMPARE)->trigger();
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(readTitle, "Compare with Radio");
    EXPECT_TRUE(answers.messageBoxes.empty());
    EXPECT_EQ(otherColumn, "the radio");
    EXPECT_TRUE(countText.endsWith(" differences")) << countText.toStdString();
    Image corrected = PatternMemory();
    ASSERT_TRUE(ApplyImageRules(corrected));
    EXPECT_EQ(document.image, corrected);
    EXPECT_FALSE(document.readFromRadio) << "the document still belongs to its own file";
    EXPECT_EQ(frame.Command(res::ID_EDIT_UNDO)->text(), "&Undo Take " + countText.section(' ', 0, 0) + " Values");
    frame.Command(res::ID_EDIT_UNDO)->trigger();
    EXPECT_EQ(document.image, before);
}

TEST_F(ProgramReadTest, ACancelledCompareWithRadioShowsNoComparison) {
    const Image before = CurrentDocument()->image;
    answers.dialog = [](platform::CDialog&) { return int(platform::IDCANCEL); };
    bool compared = false;
    answers.window = [&](QDialog&) {
        compared = true;
        return int(QDialog::Rejected);
    };
    app->MainWindow()->Command(res::ID_PROGRAM_COMPARE)->trigger();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(compared);
    EXPECT_EQ(CurrentDocument()->image, before);
}

}  // namespace
