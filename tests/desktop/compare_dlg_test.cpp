// File > Compare with File: the differences listed by area with both values,
// the selected ones taken over as one step, the other image saved.

#include "desktop/compare_dlg.h"
#include "desktop_fixture.h"
#include "editors/current_document.h"
#include "image/channel_records.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class CompareDlgTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        QFile::copy(QStringLiteral(TORVIA_SOURCE_DIR "/Data/lang_en.lng"), Path("Data/lang_en.lng"));
        SetSettings("language=lang_en\n");
        ASSERT_TRUE(Start());
        other = CurrentDocument()->image;
        SetChannelRxFrequencyText(other, 4, "145.6");
        other[0x1A00] = 5;  // the squelch level
    }

    static QStringList Rows(const QTreeWidgetItem& group) {
        QStringList rows;
        for (int i = 0; i < group.childCount(); ++i) {
            const QTreeWidgetItem& row = *group.child(i);
            rows << row.text(0) + " | " + row.text(1) + " | " + row.text(2);
        }
        return rows;
    }

    Image other{};
};

TEST_F(CompareDlgTest, ListsTheDifferencesByAreaAndTakesTheSelectedOnesAsOneStep) {
    CTorviaDoc& document = *CurrentDocument();
    const Image before = document.image;
    CCompareDlg dialog(document, other, "club.data");
    EXPECT_EQ(dialog.windowTitle(), "Compare with club.data");
    EXPECT_EQ(dialog.Count().text(), "3 differences");
    QTreeWidget& list = dialog.List();
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(0), "Channels");
    EXPECT_EQ(Rows(*list.topLevelItem(0)),
              (QStringList{"Channel 5 RX frequency | none | 145.60000", "Channel 5 TX frequency | none | 145.60000"}));
    EXPECT_EQ(list.topLevelItem(1)->text(0), "Settings");
    EXPECT_EQ(Rows(*list.topLevelItem(1)), QStringList{"squelchLevel | 3 | 5"});
    EXPECT_FALSE(dialog.TakeButton().isEnabled()) << "nothing selected";

    list.topLevelItem(0)->child(0)->setSelected(true);
    list.topLevelItem(0)->child(1)->setSelected(true);
    dialog.TakeButton().click();
    EXPECT_EQ(FormatChannelFrequency(document.image, 4, Side::receive), "145.60000");
    EXPECT_EQ(document.image[0x1A00], before[0x1A00]) << "a difference not selected stays";
    EXPECT_EQ(dialog.Count().text(), "1 differences");
    EXPECT_TRUE(Frame().isWindowModified());
    EXPECT_EQ(Frame().Command(res::ID_EDIT_UNDO)->text(), "&Undo Take 2 Values");
    document.Undo();
    EXPECT_EQ(document.image, before) << "one step gives every byte back";
    EXPECT_FALSE(Frame().isWindowModified());
}

TEST_F(CompareDlgTest, TheOtherImageIsSavedAsAFileOfItsOwn) {
    CCompareDlg dialog(*CurrentDocument(), other, "club.data");
    answers.fileDialog = [this](const platform::FileDialogRequest& request) {
        EXPECT_TRUE(request.save);
        EXPECT_EQ(request.suggestedName, "club.data");
        return std::optional<QString>(Path("copy"));
    };
    dialog.SaveButton().click();
    QFile saved(Path("copy.data"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_EQ(bytes, QByteArray(reinterpret_cast<const char*>(other.data()), static_cast<qsizetype>(other.size())));
}

TEST_F(CompareDlgTest, AFileThatCannotBeReadIsNamedAndNothingIsCompared) {
    answers.fileDialog = [this](const platform::FileDialogRequest&) {
        return std::optional<QString>(Path("missing.data"));
    };
    Frame().Command(res::ID_FILE_COMPARE)->trigger();
    ProcessPostedEvents();
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    EXPECT_TRUE(answers.messageBoxes[0].text.startsWith("\"" + Path("missing.data") + "\""))
        << answers.messageBoxes[0].text.toStdString();
}

}  // namespace
