// An edit left open in an editor (a typed frequency, a typed tone, a dropped
// list, a grid cell being edited) when its window closes or the document is
// replaced: nothing crashes, and the typed value is stored exactly as a loss
// of focus would store it, before any question about unsaved changes.

#include "desktop/command_table.h"
#include "desktop_fixture.h"
#include "editors/current_document.h"
#include "editors/editor_frames.h"
#include "image/band_records.h"
#include "image/channel_records.h"
#include "image/dtmf_block.h"
#include "image/settings_block.h"
#include "platform/dialog_builder.h"
#include "platform/grid_ctrl.h"
#include "platform/message_box.h"
#include "res/dtmf_form.h"
#include "res/settings_form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using res::settings_form::IDC_CLOSE;

const QByteArray kLanguage =
    "[String]\nIDS_NONE=None\nIDS_SAVE_CHANGES=Save changes to %1?\nIDS_UNTITLED=Untitled\n"
    "[TREEMENU_ROOT]\n0=Channels\n1=Settings\n2=DTMF\n"
    "[DCH_GRID_COL_Length]\n0=40\n1=90\n2=80\n3=90\n4=80\n5=70\n6=75\n7=65\n8=60\n9=60\n10=60\n11=75\n"
    "12=60\n13=70\n14=100\n";

QWidget* Focus() { return QApplication::focusWidget(); }
void Type(const QString& text) { QTest::keyClicks(Focus(), text); }

// Starts editing a grid cell as the user does with F2.
void EditCell(platform::CGridCtrl& grid, int row, int col) {
    grid.setFocus();
    grid.SetFocusCell(row, col);
    QTest::keyClick(&grid, Qt::Key_F2);
}

class OpenEditsTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        WriteLanguage("a", kLanguage);
        // Every question about unsaved changes is cancelled: the document
        // stays, so what the closing way stored can be read from it.
        answers.messageBox = [](const platform::MessageBoxRequest&) { return platform::IDCANCEL; };
    }

    platform::CMDIChildWnd* OpenFrame(int index) {
        Frame().OpenEditor(index);
        ProcessPostedEvents();
        return EditorFrames()[index];
    }
};

// An editor with an edit opened and typed into, and how to read back what
// it stored.
struct OpenEdit {
    const char* what;
    int editor;
    std::function<void(platform::CMDIChildWnd&)> open;
    std::function<std::string(const Image&)> stored;
    std::string expected;  // what the loss of focus stores
};

// A way of closing the editor or replacing the document.
struct ClosingWay {
    const char* what;
    std::function<void(CTorviaApp&, platform::CMDIChildWnd&)> close;
    bool asks = false;        // replaces the document or quits: asks about changes
    bool formButton = false;  // only editors with a Close button
};

platform::CGridCtrl* GridOf(platform::CMDIChildWnd& frame) {
    for (QWidget* child : frame.GetActiveView()->findChildren<QWidget*>()) {
        if (auto* grid = dynamic_cast<platform::CGridCtrl*>(child)) return grid;
    }
    return nullptr;
}

void ClickCloseButton(platform::CMDIChildWnd& frame, int id) {
    auto* button = platform::GetDlgItem<QPushButton>(frame.GetActiveView(), id);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TriggerSystemMenuClose(platform::CMDIChildWnd& frame) {
    for (QAction* action : frame.systemMenu()->actions()) {
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F4)) action->trigger();
    }
}

// An open edit of each kind of editor control.
std::vector<OpenEdit> OpenEdits() {
    return {
        {"settings RX frequency", kSettingsEditor,
         [](platform::CMDIChildWnd& frame) {
             auto* edit =
                 platform::GetDlgItem<QLineEdit>(frame.GetActiveView(), res::settings_form::IDC_RX_FREQUENCY_A);
             edit->setFocus();
             edit->clear();
             Type("145.5");
         },
         [](const Image& image) { return FormatVfoFrequency(image, 0); }, "145.50000"},
        {"settings tone box", kSettingsEditor,
         [](platform::CMDIChildWnd& frame) {
             auto* box = platform::GetDlgItem<QComboBox>(frame.GetActiveView(), res::settings_form::IDC_RX_TONE_A);
             box->setFocus();
             box->lineEdit()->selectAll();
             Type("88.5");
         },
         [](const Image& image) { return FormatVfoTone(image, 0, Side::receive); }, "88.5"},
        {"settings list dropped down", kSettingsEditor,
         [](platform::CMDIChildWnd& frame) {
             auto* list = platform::GetDlgItem<QComboBox>(frame.GetActiveView(), res::settings_form::IDC_SQUELCH_LEVEL);
             list->setFocus();
             list->showPopup();
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Down);
         },
         [](const Image& image) { return std::to_string(Read(image, SettingsBlock::squelchLevel)); }, "3"},
        {"channel grid RX cell", kChannelListEditor,
         [](platform::CMDIChildWnd& frame) {
             EditCell(*GridOf(frame), 1, 1);
             Type("146.5");
         },
         [](const Image& image) { return FormatChannelFrequency(image, 0, Side::receive); }, "146.50000"},
        {"DTMF code cell", kDtmfEditor,
         [](platform::CMDIChildWnd& frame) {
             EditCell(*GridOf(frame), 2, 1);
             Type("123");
         },
         [](const Image& image) { return FormatDtmfCodeAt(image, 1); }, "123"},
    };
}

TEST_F(OpenEditsTest, EveryWayOfClosingStoresTheOpenEditWithoutACrash) {
    const std::vector<OpenEdit> edits = OpenEdits();
    const QString other = Path("other.data");
    {
        CTorviaDoc file;
        file.OnNewDocument();
        std::error_code error;
        ASSERT_TRUE(file.SaveDataFile(other.toStdString(), error));
    }
    const ClosingWay ways[] = {
        {"the form's Close button",
         [](CTorviaApp&, platform::CMDIChildWnd& frame) {
             const int id = EditorFrames()[kDtmfEditor] == &frame ? res::IDC_DTMF_CLOSE : IDC_CLOSE;
             ClickCloseButton(frame, id);
         },
         false, true},
        {"the frame's close button", [](CTorviaApp&, platform::CMDIChildWnd& frame) { frame.close(); }},
        {"the maximised frame's close button",
         [](CTorviaApp&, platform::CMDIChildWnd& frame) {
             frame.showMaximized();
             frame.close();
         }},
        {"Ctrl+F4",
         [](CTorviaApp&, platform::CMDIChildWnd&) { QTest::keyClick(Focus(), Qt::Key_F4, Qt::ControlModifier); }},
        {"the frame's system menu", [](CTorviaApp&, platform::CMDIChildWnd& frame) { TriggerSystemMenuClose(frame); }},
        {"the maximised frame's system menu",
         [](CTorviaApp&, platform::CMDIChildWnd& frame) {
             frame.showMaximized();
             TriggerSystemMenuClose(frame);
         }},
        {"closing the main window", [](CTorviaApp& app, platform::CMDIChildWnd&) { app.MainWindow()->close(); }, true},
        {"New", [](CTorviaApp& app, platform::CMDIChildWnd&) { app.OnFileNew(); }, true},
        {"Open", [other](CTorviaApp& app, platform::CMDIChildWnd&) { app.OpenDocumentFile(other); }, true},
        {"Read from Radio", [](CTorviaApp& app, platform::CMDIChildWnd&) { app.RunReadWriteDialog(Direction::read); },
         true},
    };
    for (const OpenEdit& edit : edits) {
        for (const ClosingWay& way : ways) {
            if (way.formButton && edit.editor == kChannelListEditor) continue;
            SCOPED_TRACE(std::string(edit.what) + ", " + way.what);
            app.reset();
            answers.messageBoxes.clear();
            ASSERT_TRUE(StartWithEditors());
            platform::CMDIChildWnd* frame = OpenFrame(edit.editor);
            ASSERT_NE(frame, nullptr);
            const Image before = CurrentDocument()->image;
            edit.open(*frame);
            way.close(*app, *frame);
            ProcessPostedEvents();
            const CTorviaDoc* document = CurrentDocument();
            ASSERT_NE(document, nullptr);
            EXPECT_EQ(edit.stored(document->image), edit.expected);
            // The question about unsaved changes comes after the store, so
            // it is asked exactly when the edit changed the image.
            EXPECT_EQ(!answers.messageBoxes.empty(), way.asks && document->image != before);
        }
    }
}

// Commands left out: those that replace the document or quit (they ask
// first, as the test above shows), Undo and Redo (which take the stored
// edit back), the channel commands that change channels, and the demo
// radio, which starts a simulated radio.
bool ChangesWhatWasStored(int id) {
    static const std::set<int> kLeftOut = {
        res::ID_APP_EXIT,
        res::ID_FILE_NEW,
        res::ID_FILE_OPEN,
        res::ID_PROGRAM_READ,
        res::ID_FILE_MRU_FILE1,
        res::ID_FILE_MRU_FILE1 + 1,
        res::ID_FILE_MRU_FILE1 + 2,
        res::ID_FILE_MRU_FILE1 + 3,
        res::ID_EDIT_UNDO,
        res::ID_EDIT_REDO,
        res::ID_EDIT_CUT,
        res::ID_EDIT_PASTE,
        res::ID_EDIT_CLEAR,
        res::ID_EDIT_INSERT_CHANNEL,
        res::ID_EDIT_DELETE_CHANNEL,
        res::ID_EDIT_MOVE_UP,
        res::ID_EDIT_MOVE_DOWN,
        res::ID_EDIT_SORT_FREQUENCY,
        res::ID_EDIT_SORT_NAME,
        res::ID_PROGRAM_DEMO_RADIO,
    };
    return kLeftOut.contains(id);
}

TEST_F(OpenEditsTest, EveryCommandStoresTheOpenEditFirst) {
    for (const OpenEdit& edit : OpenEdits()) {
        for (const Command& command : Commands()) {
            if (ChangesWhatWasStored(command.id)) continue;
            SCOPED_TRACE(std::string(edit.what) + ", command " + std::to_string(command.id));
            app.reset();
            ASSERT_TRUE(StartWithEditors());
            platform::CMDIChildWnd* frame = OpenFrame(edit.editor);
            ASSERT_NE(frame, nullptr);
            // A command the user cannot run now is left out.
            QAction* action = Frame().Command(command.id);
            if (!action->isEnabled()) continue;
            edit.open(*frame);
            action->trigger();
            ProcessPostedEvents();
            EXPECT_EQ(edit.stored(CurrentDocument()->image), edit.expected);
        }
    }
}

}  // namespace
