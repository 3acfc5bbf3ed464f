// File > Compare with File: the differences listed by area with both values,
// the selected ones taken over as one step, the other image saved.

#include "desktop/compare_dlg.h"
#include "core/app_config.h"
#include "desktop/bulk_edit_dlg.h"
#include "desktop_fixture.h"
#include "editors/current_document.h"
#include "image/channel_records.h"
#include "res/dialog_templates.h"
#include "tests/support/document_bytes.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

namespace {

// Runs the compare window against a started program whose document differs from a second image in
// two places: channel 5 and the squelch level. The tests read the differences back as text rows,
// select some, press the take or save button, and check the bytes of the document or of the
// written file. Modal windows are answered by callbacks in `answers`, which must be set before the
// step that opens them. The last test mainly checks widths and can save pictures.
class CompareDlgTest : public DesktopTest {
protected:
    // Order matters: the base SetUp writes settings naming language "a", UseShippedEnglish
    // replaces them, and Start must come after both. The image can be copied only once a document
    // exists.
    void SetUp() override {
        DesktopTest::SetUp();
        UseShippedEnglish();
        ASSERT_TRUE(Start());
        other = CurrentDocument()->image;
        // Channel indexes count from 0, so index 4 is the row "Channel 5". The started document
        // leaves it unused, which makes this a one-sided difference.
        SetChannelRxFrequencyText(other, 4, "145.6");
        other[0x1A00] = 5;  // the squelch level
    }

    // Joins the three columns of each child row, giving for example "Squelch Level | 3 | 5": what
    // differs, this document's value, the other image's value.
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
    // A full copy taken before any change, so that the undo check covers the whole image and not
    // just the channel that was taken.
    const Image before = document.image;
    CCompareDlg dialog(document, other, "club.data");
    EXPECT_EQ(dialog.windowTitle(), "Compare with club.data");
    EXPECT_EQ(dialog.Count().text(), "2 differences");
    QTreeWidget& list = dialog.List();
    EXPECT_EQ(list.accessibleDescription(), "2 differences") << "said with the list";
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(0), "Channels");
    EXPECT_EQ(Rows(*list.topLevelItem(0)), QStringList{"Channel 5 | none | 145.60000"})
        << "a channel in use on one side only is one row";
    EXPECT_EQ(list.topLevelItem(1)->text(0), "Settings");
    EXPECT_EQ(Rows(*list.topLevelItem(1)), QStringList{"Squelch Level | 3 | 5"});
    EXPECT_FALSE(dialog.TakeButton().isEnabled()) << "nothing selected";
    // A screen reader hears whose each value is.
    dialog.show();
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&list)->tableInterface();
    ASSERT_NE(table, nullptr);
    const auto cellName = [table](int column) {
        // Row 0 is the "Channels" heading, so row 1 is its first child. A missing cell yields a
        // text that fails the comparison instead of a null dereference.
        QAccessibleInterface* cell = table->cellAt(1, column);  // the first row of the channels
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("no cell");
    };
    EXPECT_EQ(cellName(0), "Channel 5");
    EXPECT_EQ(cellName(1), "This document, none");
    EXPECT_EQ(cellName(2), "club.data, 145.60000");
    dialog.hide();

    // Selection has to come first: click() does nothing on a disabled button, and the button is
    // disabled while nothing is selected.
    list.topLevelItem(0)->child(0)->setSelected(true);
    dialog.TakeButton().click();
    EXPECT_EQ(FormatChannelFrequency(document.image, 4, Side::receive), "145.60000");
    EXPECT_EQ(document.image[0x1A00], before[0x1A00]) << "a difference not selected stays";
    EXPECT_EQ(dialog.Count().text(), "1 difference");
    EXPECT_TRUE(Frame().isWindowModified());
    EXPECT_EQ(Frame().Command(res::ID_EDIT_UNDO)->text(), "&Undo Take 1 Value");
    document.Undo();
    EXPECT_EQ(document.image, before) << "one step gives every byte back";
    EXPECT_FALSE(Frame().isWindowModified());
}

TEST_F(CompareDlgTest, TakingAChannelTheOtherSideDoesNotUseClearsItWhole) {
    CTorviaDoc& document = *CurrentDocument();
    document.Edit({"IDS_STEP_CHANNEL_EDIT", 7}, [](Image& image) {
        // The transmit frequency is set as well although the row shows only 438.50000 and "RPT";
        // it is one of the values that could stay behind unseen.
        SetChannelRxFrequencyText(image, 6, "438.5");
        SetChannelTxFrequencyText(image, 6, "433.5");
        SetChannelNameText(image, 6, "RPT");
    });
    CCompareDlg dialog(document, other, "club.data");
    const QTreeWidgetItem& channels = *dialog.List().topLevelItem(0);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(Rows(channels), (QStringList{"Channel 5 | none | 145.60000", "Channel 7 | 438.50000 \"RPT\" | none"}));
    channels.child(1)->setSelected(true);
    dialog.TakeButton().click();
    // Compares the record byte by byte with the unused one in `other`, which was copied before
    // this edit; a failure prints the offset within the record.
    for (std::size_t i = 0; i < kChannelRecordSize; ++i) {
        EXPECT_EQ(document.image[ChannelRecordOffset(6) + i], other[ChannelRecordOffset(6) + i]) << i;
    }
    EXPECT_EQ(FormatChannelName(document.image, 6), "") << "no hidden name is left";
    EXPECT_EQ(FormatChannelFrequency(document.image, 6, Side::transmit), "") << "no hidden transmit frequency";
}

TEST_F(CompareDlgTest, TheOtherImageIsSavedAsAFileOfItsOwn) {
    CCompareDlg dialog(*CurrentDocument(), other, "club.data");
    answers.fileDialog = [this](const platform::FileDialogRequest& request) {
        EXPECT_TRUE(request.save);
        EXPECT_EQ(request.suggestedName, "club.data");
        // The answer has no extension, yet the file is read back as "copy.data", so saving must
        // add ".data".
        return std::optional<QString>(Path("copy"));
    };
    dialog.SaveButton().click();
    QFile saved(Path("copy.data"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The explicit length keeps zero bytes in the comparison and requires the file to be exactly
    // the image, with nothing before or after it.
    EXPECT_EQ(bytes, QByteArray(reinterpret_cast<const char*>(other.data()), static_cast<qsizetype>(other.size())));
}

TEST_F(CompareDlgTest, AFileThatCannotBeReadIsNamedAndNothingIsCompared) {
    answers.fileDialog = [this](const platform::FileDialogRequest&) {
        // This file is never created in the test's temporary folder, so opening it fails.
        return std::optional<QString>(Path("missing.data"));
    };
    Frame().Command(res::ID_FILE_COMPARE)->trigger();
    ProcessPostedEvents();
    // An assertion that ends the test, because the next check indexes the first message box.
    ASSERT_EQ(answers.messageBoxes.size(), 1u);
    EXPECT_TRUE(answers.messageBoxes[0].text.startsWith("\"" + Path("missing.data") + "\""))
        << answers.messageBoxes[0].text.toStdString();
}

// The compare window and the bulk-edit dialog in both shipped languages;
// saved as pictures to look at when TORVIA_SCREENSHOT_DIR names a folder
// (tools/screenshots-compare). Neither is wider than the screen.
TEST_F(CompareDlgTest, PicturesOfTheCompareWindowAndChangeSelectedChannels) {
    const QString folderForPictures = qEnvironmentVariable("TORVIA_SCREENSHOT_DIR");
    const auto save = [&](QWidget& window, const QString& name) {
        // The width is checked even when no picture folder is set; only the saving depends on it.
        EXPECT_LE(window.width(), QGuiApplication::primaryScreen()->availableGeometry().width()) << name.toStdString();
        if (!folderForPictures.isEmpty()) window.grab().save(folderForPictures + u'/' + name + QStringLiteral(".png"));
    };
    // Channel 5 in use on both sides, so that its fields are listed.
    OpenWith(*CurrentDocument(), [&](Image& image) { SetChannelRxFrequencyText(image, 4, "145.5"); });
    SetChannelNameText(other, 4, "Relay");
    SetChannelToneText(other, 4, Side::transmit, "88.5");
    // Flipping a bit makes the byte differ from the document's whatever value it held, which a
    // fixed value would not ensure.
    other[0x1E00] ^= 0x01;  // a band byte
    for (const char* language : {"lang_en", "lang_cn", "lang_de"}) {
        // Opened before the dialogs of this pass are built, so that they take their texts from it.
        // The language file is shared state; TearDown closes it.
        ASSERT_TRUE(AppConfig::langFile.Open(std::string(TORVIA_SOURCE_DIR "/Data/") + language + ".lng"));
        CCompareDlg compare(*CurrentDocument(), other, QStringLiteral("club.data"));
        compare.show();
        compare.List().topLevelItem(0)->child(1)->setSelected(true);
        save(compare, QStringLiteral("compare-window-%1").arg(language));

        CBulkEditDlg bulk(12);
        // Must be set before DoModal, which hands the dialog to this callback instead of waiting
        // for a user.
        answers.dialog = [&](platform::CDialog& dialog) {
            platform::GetDlgItem<QCheckBox>(&dialog, res::IDC_BULK_CHECK + kTxFrequencyColumn)->click();
            platform::GetDlgItem<QLineEdit>(&dialog, res::IDC_BULK_VALUE + kTxFrequencyColumn)->setText("-0.6");
            dialog.show();
            // Fits the dialog to its contents in the current language before its width is
            // measured.
            dialog.adjustSize();
            save(dialog, QStringLiteral("change-selected-channels-%1").arg(language));
            return int(platform::IDCANCEL);
        };
        bulk.DoModal();
    }
}

}  // namespace
