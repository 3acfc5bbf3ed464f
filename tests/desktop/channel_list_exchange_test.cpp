/*
 * Drives channel list import and export through the running application and checks the results in
 * the document image, the import dialog, the message boxes and the channel list grid. The fixture
 * starts the program with a language file of its own and channel 1 in use. A test then writes a
 * CSV file and sets handlers in the shared `answers` object before it starts a command, because
 * the file dialog and the import dialog are answered from there while the command runs. Channel
 * numbers in the CSV and the reports count from 1, image indices from 0, so channel 3 is index 2.
 */
#include "desktop/channel_import_dlg.h"
#include "desktop_fixture.h"
#include "editors/current_document.h"
#include "editors/dch_view.h"
#include "editors/editor_frames.h"
#include "image/channel_csv.h"
#include "image/channel_records.h"
#include "platform/grid_ctrl.h"
#include "platform/message_box.h"
#include "tests/support/document_bytes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

using platform::FileDialogRequest;

namespace {

// The wording is deliberately unlike normal program text, so a match proves that the text came
// from this file. The %1 to %3 marks are filled in by the import: counts in the summary, line
// number and reason in the row messages.
const QByteArray kLanguage =
    "[String]\n"
    "IDS_CSV_SUMMARY=%1 in, %2 out, %3 warned\n"
    "IDS_CSV_SKIPPED=L%1 skipped: %2\n"
    "IDS_CSV_WARNING=L%1 warning: %2\n"
    "IDS_CSV_OUTSIDE_BANDS=%1 is out of band\n"
    "IDS_CSV_UNKNOWN_POWER=power %1?\n"
    "IDS_CSV_NO_FREE_CHANNEL=full\n"
    "IDS_CSV_NO_LOCATION=No Location here.\n"
    "IDS_CSV_UNLISTED_KEPT=%1 kept\n"
    "IDS_CSV_UNLISTED_CLEARED=%1 cleared\n"
    "[Resource]\n"
    "190=Import them\n"
    "2212=Append\n";

const QByteArray kList =
    "Location,Name,Frequency,Power\r\n"
    "3,Three,146.5,High\r\n"
    "4,Four,600,Low\r\n"
    "5,Five,435.0125,Max\r\n";

// The program with its channel list, a language file of the test's own and
// channel 1 in use.
class ChannelListExchangeTest : public DesktopTest {
protected:
    // The language file is written before the application is created, so that it exists when
    // InitInstance runs. Index 0 is channel 1; the tests rely on it as a used channel that kList
    // does not name.
    void SetUp() override {
        DesktopTest::SetUp();
        WriteLanguage("a", kLanguage);
        app = std::make_unique<CTorviaApp>(Views());
        ASSERT_TRUE(app->InitInstance({}));
        OpenWith(*CurrentDocument(), [&](Image& image) { SetChannelRxFrequencyText(image, 0, "145"); });
        CurrentDocument()->UpdateAllViews();
    }

    // Only the channel list gets its real view here, since GridText reads the grid of that view;
    // the other editors keep the template views.
    static std::array<CTorviaApp::ViewFactory, kEditorCount> Views() {
        auto views = TemplateEditorViews();
        views[kChannelListEditor] = [] { return new CDchView; };
        return views;
    }

    // Row n shows channel n, so rows are not shifted as image indices are. The tests use column 1
    // for the receive frequency and column 14 for the name.
    QString GridText(int row, int column) {
        platform::CFormView* view = EditorFrames()[kChannelListEditor]->GetActiveView();
        return dynamic_cast<platform::CGridCtrl*>(platform::GetDlgItem(view, 1292))->GetItemText(row, column);
    }

    // The path is captured by value because the handler runs later, when the argument may be gone.
    void AnswerFileDialog(const QString& path) {
        answers.fileDialog = [path](const FileDialogRequest&) { return std::optional<QString>(path); };
    }

    // What the import dialog showed when it was answered.
    struct Shown {
        QString caption, summary, appendText;
        QStringList report;
    };
    // Copies the texts out of the dialog, so a test can compare them after the dialog has closed
    // or after a check box has changed them.
    static Shown Read(platform::CDialog& dialog) {
        Shown shown{dialog.windowTitle(),
                    platform::GetDlgItem<QLabel>(&dialog, CChannelImportDlg::IDC_SUMMARY)->text(),
                    platform::GetDlgItem<QCheckBox>(&dialog, CChannelImportDlg::IDC_APPEND)->text(),
                    {}};
        auto* report = platform::GetDlgItem<QListWidget>(&dialog, CChannelImportDlg::IDC_REPORT);
        for (int i = 0; i < report->count(); ++i) shown.report.append(report->item(i)->text());
        return shown;
    }
};

TEST_F(ChannelListExchangeTest, ImportShowsTheReportThenStoresTheRowsAndRefreshesTheChannelList) {
    WriteFile("list.csv", kList);
    AnswerFileDialog(Path("list.csv"));
    Shown shown;
    answers.dialog = [&](platform::CDialog& dialog) {
        shown = Read(dialog);
        // Nothing is stored while the report is shown.
        EXPECT_FALSE(IsChannelInUse(CurrentDocument()->image, 2));
        // Clicking the real button and returning the dialog's own result covers the OK handling
        // too; the other tests return the result code directly.
        platform::GetDlgItem<QAbstractButton>(&dialog, platform::IDOK)->click();
        return dialog.result();
    };
    // Goes through the menu command, so its connection to the import is covered as well.
    Frame().Command(res::ID_FILE_IMPORT_CHANNELS)->trigger();

    ASSERT_EQ(answers.fileDialogs.size(), 1u);
    EXPECT_FALSE(answers.fileDialogs[0].save);
    EXPECT_TRUE(answers.fileDialogs[0].filter.contains("*.csv"));
    EXPECT_EQ(shown.caption, "Import them");
    EXPECT_EQ(shown.appendText, "Append");
    EXPECT_EQ(shown.summary, "2 in, 1 out, 1 warned");
    // The report, then each field the import changes.
    ASSERT_GE(shown.report.size(), 3);
    // The kept channel is channel 1, in use but absent from the list.
    EXPECT_EQ(shown.report.first(3),
              (QStringList{"1 kept", "L3 skipped: 600 is out of band", "L4 warning: power Max?"}));
    EXPECT_TRUE(shown.report.contains("Channel 3 RX frequency: none -> 146.50000"))
        << shown.report.join('|').toStdString();
    EXPECT_TRUE(shown.report.contains("Channel 5 name: \"\" -> \"Five\"")) << shown.report.join('|').toStdString();

    const Image& image = CurrentDocument()->image;
    EXPECT_EQ(FormatChannelName(image, 2), "Three");
    EXPECT_EQ(FormatChannelName(image, 4), "Five");
    EXPECT_FALSE(IsChannelInUse(image, 3));
    EXPECT_EQ(FormatChannelFrequency(image, 0, Side::receive), "145.00000");  // named by no row
    EXPECT_EQ(GridText(3, 1), "146.50000");
    EXPECT_EQ(GridText(3, 14), "Three");
    EXPECT_EQ(GridText(5, 14), "Five");
    EXPECT_TRUE(answers.messageBoxes.empty());
}

TEST_F(ChannelListExchangeTest, TheAppendCheckBoxPutsTheRowsIntoTheEmptyChannels) {
    OpenWith(*CurrentDocument(), [&](Image& image) {
        // Starts at index 2, so with channel 1 in use only index 1 stays free.
        for (int n = 2; n < kChannelCount; ++n) SetChannelRxFrequencyText(image, n, "435");
    });
    WriteFile("list.csv", kList);
    AnswerFileDialog(Path("list.csv"));
    Shown before, after;
    answers.dialog = [&](platform::CDialog& dialog) {
        before = Read(dialog);
        platform::GetDlgItem<QCheckBox>(&dialog, CChannelImportDlg::IDC_APPEND)->click();
        after = Read(dialog);
        return platform::IDOK;
    };
    app->OnImportChannels();
    EXPECT_EQ(before.summary, "2 in, 1 out, 1 warned");
    // Only channel 2 is empty: the second good row finds no channel.
    EXPECT_EQ(after.summary, "1 in, 2 out, 0 warned");
    ASSERT_GE(after.report.size(), 2);
    EXPECT_EQ(after.report.first(2), (QStringList{"L3 skipped: 600 is out of band", "L4 skipped: full"}));
    EXPECT_TRUE(after.report.contains("Channel 2 name: \"\" -> \"Three\"")) << "the report follows the choice";
    EXPECT_EQ(FormatChannelName(CurrentDocument()->image, 1), "Three");
    EXPECT_EQ(GridText(2, 14), "Three");
}

TEST_F(ChannelListExchangeTest, TheReplaceCheckBoxClearsTheChannelsTheListDoesNotHoldAsOneStep) {
    // A second used channel outside the list, so the cleared message has two numbers to join. It
    // is a step of its own, made before the import, and must survive the later Undo.
    CurrentDocument()->Edit({"IDS_STEP_CHANNEL_EDIT", 10},
                            [](Image& image) { SetChannelRxFrequencyText(image, 9, "145.5"); });
    CurrentDocument()->UpdateAllViews();
    WriteFile("list.csv", kList);
    AnswerFileDialog(Path("list.csv"));
    Shown replacing, appending;
    answers.dialog = [&](platform::CDialog& dialog) {
        platform::GetDlgItem<QCheckBox>(&dialog, CChannelImportDlg::IDC_REPLACE)->click();
        replacing = Read(dialog);
        auto* append = platform::GetDlgItem<QCheckBox>(&dialog, CChannelImportDlg::IDC_APPEND);
        append->click();
        appending = Read(dialog);
        EXPECT_FALSE(platform::GetDlgItem<QCheckBox>(&dialog, CChannelImportDlg::IDC_REPLACE)->isEnabled());
        // The second click turns appending off again, so the import runs with the replace choice
        // made at the start.
        append->click();
        return platform::IDOK;
    };
    // A copy, not a reference, since the import changes the document's image.
    const Image before = CurrentDocument()->image;
    app->OnImportChannels();
    EXPECT_EQ(replacing.report.value(0), "1, 10 cleared");
    EXPECT_FALSE(appending.report.value(0).contains("cleared")) << "appending clears nothing";
    const Image& image = CurrentDocument()->image;
    EXPECT_FALSE(IsChannelInUse(image, 0));
    EXPECT_FALSE(IsChannelInUse(image, 9));
    EXPECT_EQ(FormatChannelName(image, 2), "Three");
    EXPECT_EQ(GridText(1, 1), "");
    CurrentDocument()->Undo();
    EXPECT_EQ(CurrentDocument()->image, before) << "the import with its clearing is one step";
}

TEST_F(ChannelListExchangeTest, CancelInTheReportChangesNothing) {
    WriteFile("list.csv", kList);
    AnswerFileDialog(Path("list.csv"));
    answers.dialog = [](platform::CDialog&) { return platform::IDCANCEL; };
    const Image before = CurrentDocument()->image;
    app->OnImportChannels();
    EXPECT_EQ(CurrentDocument()->image, before);
    EXPECT_EQ(GridText(3, 1), "");
}

TEST_F(ChannelListExchangeTest, ARefusedOrUnreadableFileIsReportedAndChangesNothing) {
    WriteFile("nolocation.csv", "Channel,Frequency\n1,146.5\n");
    // A folder with a .csv name exists but cannot be read as a file, unlike absent.csv, which does
    // not exist at all.
    QDir(home.path()).mkpath("folder.csv");
    int dialogs = 0;
    // Answers OK as well as counting, so a dialog shown by mistake would also let the import go on
    // to the image check.
    answers.dialog = [&](platform::CDialog&) { return ++dialogs, platform::IDOK; };
    const Image before = CurrentDocument()->image;
    for (const char* name : {"nolocation.csv", "folder.csv", "absent.csv"}) {
        // Messages pile up across imports, so each pass starts empty to count its own.
        answers.messageBoxes.clear();
        AnswerFileDialog(Path(name));
        app->OnImportChannels();
        ASSERT_EQ(answers.messageBoxes.size(), 1u) << name;
        EXPECT_TRUE(answers.messageBoxes[0].text.contains(Path(name))) << answers.messageBoxes[0].text.toStdString();
    }
    answers.messageBoxes.clear();
    // Repeated because the loop left the message for absent.csv, and only this file gives the
    // missing Location reason.
    AnswerFileDialog(Path("nolocation.csv"));
    app->OnImportChannels();
    EXPECT_TRUE(answers.messageBoxes[0].text.endsWith("No Location here."));
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(CurrentDocument()->image, before);
}

TEST_F(ChannelListExchangeTest, ExportWritesTheChannelsInUseToTheChosenFile) {
    OpenWith(*CurrentDocument(), [&](Image& image) { SetChannelNameText(image, 0, "One"); });
    AnswerFileDialog(Path("out.csv"));
    Frame().Command(res::ID_FILE_EXPORT_CHANNELS)->trigger();
    ASSERT_EQ(answers.fileDialogs.size(), 1u);
    EXPECT_TRUE(answers.fileDialogs[0].save);
    QFile written(Path("out.csv"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The expected text comes from the exporter itself, so this checks that it reaches the file
    // unchanged, not the CSV format.
    EXPECT_EQ(written.readAll().toStdString(), ExportChannelsCsv(CurrentDocument()->image).text);
    EXPECT_TRUE(answers.messageBoxes.empty());
}

TEST_F(ChannelListExchangeTest, AnExportThatCannotBeWrittenIsReported) {
    // The parent folders do not exist, so the file cannot be created.
    AnswerFileDialog(Path("no/such/folder/out.csv"));
    app->OnExportChannels();
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    EXPECT_TRUE(answers.messageBoxes[0].text.contains(Path("no/such/folder/out.csv")));
}

}  // namespace
