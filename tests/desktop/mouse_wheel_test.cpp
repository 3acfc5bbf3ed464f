// The mouse wheel over a list of an editor form: it changes the list only
// while the list has the focus; otherwise the form scrolls and the radio's
// settings stay as they are.

#include "desktop_fixture.h"
#include "editors/current_document.h"
#include "editors/editor_frames.h"
#include "platform/dialog_builder.h"
#include "res/dtmf_form.h"
#include "res/settings_form.h"

#include <QComboBox>
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

const QByteArray kLanguage = "[String]\nIDS_NONE=None\nIDS_OFF=Off\nIDS_NO=No\nIDS_YES=Yes\n";

// One notch down over the middle of `control`.
void TurnWheel(QWidget& control) {
    const QPointF centre(control.width() / 2.0, control.height() / 2.0);
    QWheelEvent wheel(centre, control.mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&control, &wheel);
}

TEST_F(DesktopTest, TheWheelChangesAListOnlyWhileItHasTheFocus) {
    WriteLanguage("a", kLanguage);
    ASSERT_TRUE(StartWithEditors());
    const struct {
        const char* what;
        int editor;
        int id;
    } lists[] = {
        {"VOX level", kSettingsEditor, res::settings_form::IDC_VOX_LEVEL},
        {"band A tone", kSettingsEditor, res::settings_form::IDC_RX_TONE_A},
        {"DTMF group call", kDtmfEditor, res::IDC_DTMF_GROUP_CALL},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.what);
        Frame().OpenEditor(list.editor);
        ProcessPostedEvents();
        platform::CMDIChildWnd* frame = EditorFrames()[list.editor];
        ASSERT_NE(frame, nullptr);
        // A frame too small for its form, scrolled to the top.
        frame->resize(300, 200);
        auto* scroller = qobject_cast<QScrollArea*>(frame->widget());
        ASSERT_NE(scroller, nullptr);
        scroller->verticalScrollBar()->setValue(0);
        auto* box = platform::GetDlgItem<QComboBox>(frame->GetActiveView(), list.id);
        ASSERT_NE(box, nullptr);
        box->setCurrentIndex(1);
        const Image before = CurrentDocument()->image;

        TurnWheel(*box);
        EXPECT_EQ(box->currentIndex(), 1) << "unfocused";
        EXPECT_EQ(CurrentDocument()->image, before);
        EXPECT_GT(scroller->verticalScrollBar()->value(), 0) << "the form scrolls instead";

        box->setFocus();
        TurnWheel(*box);
        EXPECT_EQ(box->currentIndex(), 2) << "focused";
    }
}

}  // namespace
