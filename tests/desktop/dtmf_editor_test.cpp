#include "desktop_fixture.h"
#include "editors/current_document.h"
#include "editors/dtmf_encode_system_view.h"
#include "editors/editor_frames.h"
#include "editors/radio_edit.h"
#include "image/dtmf_block.h"
#include "platform/dialog_builder.h"
#include "platform/grid_ctrl.h"
#include "res/dtmf_form.h"
#include "res/main_menu.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace {

// The DTMF editor in the program: opened from the editor table, working on
// the document that the channel list shows, closed by its own button.
class DtmfEditorTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        WriteLanguage("a", "[Resource]\n1902=Close\n");
        // The texts "a" lacks, the status notes among them, are English.
        QFile::copy(QStringLiteral(TORVIA_SOURCE_DIR "/Data/lang_en.lng"), Path("Data/lang_en.lng"));
        std::array<CTorviaApp::ViewFactory, kEditorCount> views = TemplateEditorViews();
        views[kDtmfEditor] = [] { return new CDtmfEncodeSystemView; };
        app = std::make_unique<CTorviaApp>(std::move(views));
        ASSERT_TRUE(app->InitInstance({}));
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        PostOpenEditor(kDtmfEditor);
        ProcessPostedEvents();
        ASSERT_NE(EditorFrames()[kDtmfEditor], nullptr);
        view = dynamic_cast<CDtmfEncodeSystemView*>(EditorFrames()[kDtmfEditor]->GetActiveView());
        ASSERT_NE(view, nullptr);
    }

    QString PromptText() {
        for (QLabel* label : Frame().statusBar()->findChildren<QLabel*>()) {
            if (label->property("controlId").toInt() == res::ID_INDICATOR_PROMPT) return label->text().trimmed();
        }
        return {};
    }

    CDtmfEncodeSystemView* view = nullptr;
};

TEST_F(DtmfEditorTest, StoresIntoTheProgramsDocumentAndClosesWithItsButton) {
    auto* localId = dynamic_cast<CRadioEdit*>(platform::GetDlgItem(view, res::IDC_DTMF_LOCAL_ID));
    ASSERT_NE(localId, nullptr);
    ASSERT_EQ(localId->text(), "80808") << "a new radio's ID";
    localId->setFocus();
    localId->selectAll();
    QTest::keyClicks(localId, "4711");
    QTest::keyClick(localId, Qt::Key_Return);
    EXPECT_EQ(FormatLocalId(CurrentDocument()->image), "4711");

    QTest::mouseClick(platform::GetDlgItem<QPushButton>(view, res::IDC_DTMF_CLOSE), Qt::LeftButton);
    EXPECT_EQ(EditorFrames()[kDtmfEditor], nullptr);
    EXPECT_EQ(Frame().ClientArea().subWindowList().size(), 1) << "the channel list stays";
}

// Codes typed one after the other with Enter land in one code after the
// other, as channels do; what a code cannot hold is dropped and said.
TEST_F(DtmfEditorTest, EnterMovesToTheNextCodeAndACutCodeIsSaid) {
    auto* grid = view->findChild<platform::CGridCtrl*>();
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    grid->SetFocusCell(1, 1);
    for (const char* code : {"101", "102", "1234567", "12X34"}) {
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        // The filter takes no symbol no code can hold: it comes as a paste.
        dynamic_cast<QLineEdit*>(editor)->insert(QString::fromLatin1(code));
        QTest::keyClick(editor, Qt::Key_Return);
    }
    const Image& image = CurrentDocument()->image;
    EXPECT_EQ(FormatDtmfCodeAt(image, 0), "101");
    EXPECT_EQ(FormatDtmfCodeAt(image, 1), "102");
    EXPECT_EQ(FormatDtmfCodeAt(image, 2), "12345");
    EXPECT_EQ(FormatDtmfCodeAt(image, 3), "12");
    EXPECT_EQ(grid->GetFocusCell().row, 5);
    EXPECT_EQ(PromptText(), "DTMF code stored as 12; dropped: X34");
}

}  // namespace
