#pragma once
// What the radio-link dialog tests share: the link fixture's simulated
// radios and settings file, the English language file, a document with a
// known image, a stand-in main frame that records the calls a completed read
// makes, and ways to press a dialog's buttons and wait for it to close.

#include "core/app_config.h"
#include "desktop/link_config.h"
#include "editors/editor_frames.h"
#include "editors/lang_display.h"
#include "image/factory_content.h"
#include "image/torvia_doc.h"
#include "link/radio_link.h"
#include "platform/dialog.h"
#include "platform/dialog_builder.h"
#include "tests/image/image_fixtures.h"
#include "tests/link/link_fixture.h"
#include "tests/support/qt_application.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

// Records RebuildNavigationTree, HideAllEditors, RefreshTexts, the status
// notes and the WM_OPEN_EDITOR messages posted to it, in the order they
// arrive.
class RecordingMainFrame : public QWidget, public MainFrameCalls {
public:
    void RefreshTexts() override { calls.push_back("RefreshTexts"); }
    void HideAllEditors() override { calls.push_back("HideAllEditors"); }
    void RebuildNavigationTree() override { calls.push_back("RebuildNavigationTree"); }
    void ShowStatusNote(const char* key, const QStringList&) override {
        calls.push_back(std::string("ShowStatusNote ") + (key ? key : "-"));
    }
    QWidget* Window() override { return this; }
    void ShowChannelMenu(const QPoint&) override { calls.push_back("ShowChannelMenu"); }
    void FollowActiveFrame() override {}

    std::vector<std::string> calls;

protected:
    bool event(QEvent* event) override {
        if (event->type() == static_cast<QEvent::Type>(WM_OPEN_EDITOR)) {
            calls.push_back("OpenEditor " + std::to_string(static_cast<OpenEditorEvent*>(event)->EditorIndex()));
            return true;
        }
        return QWidget::event(event);
    }
};

// Counts the document's update-all-views calls.
class CountingView : public platform::CDocumentView {
public:
    void OnUpdate() override { ++updates; }
    int updates = 0;
};

class LinkDialogTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        // The program's link settings come from the test's settings file.
        AppConfig::settingsFile = settingsFile;
        AppConfig::commPort = 1;
        AppConfig::commType = 0;
        AppConfig::echoReadback = 0;
        // A write reads the radio first only in the tests of that read.
        AppConfig::backupBeforeWrite = false;
        SetLinkTimingsForThisRun(PatientTimings());
        ASSERT_TRUE(AppConfig::langFile.Open(TORVIA_SOURCE_DIR "/Data/lang_en.lng"));
        // Ports nobody set up are absent, whatever this machine has plugged in.
        for (int port = 1; port <= kLastScanPort; ++port) MapPort(port, (folder / "absent").string());
        document.OpenImage(NewImage());
        document.SetPathName("/radios/before.data");
        document.AddView(&view);
        AppConfig::editingEnabled = false;
        AppConfig::saveAsRequired = false;
        SetMainFrame(&mainFrame);
    }

    void TearDown() override {
        SetMainFrame(nullptr);
        document.RemoveView(&view);
        // No job of this test outlives it.
        TheRadioLink().worker.Wait();
        AppConfig::langFile.Close();
        AppConfig::settingsFile.clear();
        AppConfig::commPort = 1;
        AppConfig::fleetDevices.clear();
        AppConfig::verifyWrite = true;
        AppConfig::backupBeforeWrite = true;
        SetLinkTimingsForThisRun({});
        LinkTest::TearDown();
    }

    static void Press(platform::CDialog& dialog, int button) {
        platform::GetDlgItem<QAbstractButton>(&dialog, button)->click();
    }

    // The application exists before the first widget member.
    const bool applicationReady = (TestApplication(), true);
    CTorviaDoc document;
    CountingView view;
    RecordingMainFrame mainFrame;
};

// Runs the event loop until `condition` holds or `timeoutMs` passed.
template <class Condition>
bool AwaitCondition(Condition condition, int timeoutMs = 20000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(2);
    }
    return true;
}
