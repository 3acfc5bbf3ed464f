// The shipped language files against the field declarations: every caption
// a field declares and every entry of a list the radio has is there, in
// each language, and the fields are named by their captions.

#include "core/app_config.h"
#include "core/lang_file.h"
#include "image/image_fields.h"
#include "image/record_tables.h"
#include "image/setting_field.h"
#include "image/torvia_doc.h"
#include "tests/image/image_fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kShippedLanguages[] = {"lang_en", "lang_cn", "lang_de"};

std::string ShippedFile(const char* language) { return std::string(TORVIA_SOURCE_DIR) + "/Data/" + language + ".lng"; }

bool Holds(LangFile& file, const char* section, int number) {
    char buffer[1000];
    return file.GetString(section, std::to_string(number).c_str(), buffer, sizeof buffer) > 0;
}

// A list whose texts come from the language file: its section and how many
// values the radio has.
const Choices* LanguageChoices(const ImageField& field) {
    if (!field.setting) return nullptr;
    const Choices& choices = field.setting->choices;
    const bool fromFile = choices.kind == ChoiceKind::languageList || choices.kind == ChoiceKind::languageKeys;
    return fromFile ? &choices : nullptr;
}

TEST(FieldCaptions, EachShippedLanguageHoldsEveryCaptionAndEveryListEntryTheRadioHas) {
    for (const char* language : kShippedLanguages) {
        SCOPED_TRACE(language);
        LangFile file;
        ASSERT_TRUE(file.Open(ShippedFile(language)));
        int captions = 0;
        for (const RecordTable& table : RecordTables()) {
            for (const ImageField& field : table.fields) {
                if (field.caption.section) {
                    EXPECT_TRUE(Holds(file, field.caption.section, field.caption.number))
                        << field.Id() << ": [" << field.caption.section << "] " << field.caption.number;
                    ++captions;
                }
                if (const Choices* choices = LanguageChoices(field)) {
                    for (int entry = 0; entry < choices->count; ++entry) {
                        EXPECT_TRUE(Holds(file, choices->section, entry)) << "[" << choices->section << "] " << entry;
                    }
                    EXPECT_FALSE(Holds(file, choices->section, choices->count))
                        << "[" << choices->section << "] lists more values than the radio has";
                }
            }
        }
        EXPECT_GT(captions, 50);
    }
}

class FieldNamesTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(AppConfig::englishFile.Open(ShippedFile("lang_en")));
        ASSERT_TRUE(AppConfig::langFile.Open(ShippedFile(GetParam())));
    }
    void TearDown() override {
        AppConfig::langFile.Close();
        AppConfig::englishFile.Close();
    }
};

// Changing one declared field alone gives one difference, named by the
// caption its column or label shows in the language in use; taking it back
// through the document is one step that undo takes back whole.
TEST_P(FieldNamesTest, EachFieldIsOneDifferenceNamedByItsCaptionAndTakenBackInOneStep) {
    CTorviaDoc doc;
    doc.OnNewDocument();
    for (const RecordTable& table : RecordTables()) {
        for (const ImageField& field : table.fields) {
            const std::uint8_t mask = field.size != 1 ? 0xFF
                                      : field.setting ? field.setting->field.mask
                                      : field.dtmf    ? field.dtmf->field.mask
                                                      : 0xFF;
            const std::size_t at = table.recordBase(0) + field.offset;
            Image other = doc.image;
            other[at] ^= static_cast<std::uint8_t>(mask & (~mask + 1));
            const std::vector<ImageDifference> differences = DifferencesByArea(doc.image, other);
            ASSERT_EQ(differences.size(), 1u) << field.Id();
            const std::string caption = CaptionText(field.caption);
            if (field.caption.section) {
                ASSERT_FALSE(caption.empty()) << field.Id();
                EXPECT_TRUE(differences[0].field.name.ends_with(caption))
                    << field.Id() << ": " << differences[0].field.name << " / " << caption;
            }
            const Image before = doc.image;
            ASSERT_TRUE(doc.Edit({"IDS_STEP_TAKE_VALUES", 1}, [&](Image& image) {
                CopyField(differences[0].field, other, image);
            })) << field.Id();
            for (std::size_t i = 0; i < kImageSize; ++i) {
                if (i != at) {
                    ASSERT_EQ(doc.image[i], before[i]) << field.Id() << " byte " << i;
                }
            }
            ASSERT_TRUE(doc.Undo());
            ASSERT_EQ(doc.image, before) << field.Id();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, FieldNamesTest, ::testing::ValuesIn(kShippedLanguages));

}  // namespace
