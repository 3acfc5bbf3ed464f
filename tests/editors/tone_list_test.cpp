/*
 * Fills a combo box with FillToneList and checks the entries at the edges of its groups and the
 * translated text for no tone. That text comes from the shared AppConfig::langFile, which has to
 * be open before the list is filled; TearDown closes it again for the next test.
 */
#include "editors/tone_list.h"
#include "core/app_config.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_dir.h"

#include <QComboBox>

namespace {

class ToneListTest : public GuiTest {
protected:
    testsupport::TempDir folder;
    void TearDown() override { AppConfig::langFile.Close(); }
};

TEST_F(ToneListTest, HoldsNoToneThenCtcssThenBothDcsPolarities) {
    ASSERT_TRUE(AppConfig::langFile.Open(folder.Write("t.lng", "[String]\nIDS_NONE=None\n").string()));
    QComboBox box;
    box.addItem("left over");
    FillToneList(box);
    // One entry for no tone, 50 CTCSS tones and twice 105 DCS codes make 261, so the entry added
    // before the fill is gone.
    ASSERT_EQ(box.count(), 261);
    struct Case {
        int entry;
        const char* text;
    } const cases[] = {{0, "None"},    {1, "67.0"},    {50, "254.1"}, {51, "D023N"},
                       {155, "D754N"}, {156, "D023I"}, {260, "D754I"}};
    for (const Case& c : cases) EXPECT_EQ(box.itemText(c.entry), c.text) << c.entry;
}

TEST_F(ToneListTest, NoToneTextFromAUtf8LanguageFile) {
    ASSERT_TRUE(
        AppConfig::langFile.Open(folder.Write("t.lng", "\xEF\xBB\xBF[String]\nIDS_NONE=\xE6\x97\xA0\n").string()));
    QComboBox box;
    FillToneList(box);
    EXPECT_EQ(box.itemText(0), QString::fromUtf8("\xE6\x97\xA0"));
}

}  // namespace
