#include "desktop_fixture.h"
#include "editors/current_document.h"
#include "editors/dtmf_encode_system_view.h"
#include "editors/editor_frames.h"
#include "editors/radio_edit.h"
#include "image/dtmf_block.h"
#include "platform/dialog_builder.h"
#include "res/dtmf_form.h"

#include <QMdiArea>
#include <QPushButton>
#include <QTest>

namespace {

// The DTMF editor in the program: opened from the editor table, working on
// the document that the channel list shows, closed by its own button.
class DtmfEditorTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        WriteLanguage("a", "[Resource]\n1902=Close\n");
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

}  // namespace
