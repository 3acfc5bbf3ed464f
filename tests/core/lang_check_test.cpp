/*
 * Checks key listing and the comparison of two language files on small files written to a
 * temporary folder, with each key list flattened to "section key" lines so that order and spelling
 * count too.
 */
#include "core/lang_check.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

std::string Listed(const std::vector<LangFile::Key>& keys) {
    std::string text;
    for (const auto& key : keys) text += key.section + " " + key.key + "\n";
    return text;
}

TEST(LangCheckTest, KeysAreListedAsTheReaderSeesThem) {
    testsupport::TempDir folder;
    LangFile lang;
    ASSERT_TRUE(lang.Open(folder
                              .Write("a.lng",
                                     "top=ignored\n[S]\n k =1\n;c=2\n=3\n \t=4\nnone\n"
                                     "[T] words\nx=1\n[broken\ny=1\n[]\nz=1\n")
                              .string()));
    // A key is listed when it stands under a closed, named header and has a non-blank name before
    // "="; comment lines do not count.
    EXPECT_EQ(Listed(lang.Keys()), "S k\nT x\n");
}

TEST(LangCheckTest, MissingKeysAreThoseOfTheReferenceTheFileLacks) {
    testsupport::TempDir folder;
    LangFile reference;
    LangFile translation;
    ASSERT_TRUE(reference.Open(
        folder.Write("en.lng", "[String]\nIDS_A=a\nIDS_B=b\nIDS_B=again\n[WN]\n0=Wide\n1=Narrow\n").string()));
    ASSERT_TRUE(
        translation.Open(folder.Write("xx.lng", "\xEF\xBB\xBF[string]\nids_a=A\n[WN]\n0=W\n[Extra]\nk=v\n").string()));
    // IDS_A is not missing, since [string] and ids_a match whatever their case, and the doubled
    // IDS_B is reported once.
    EXPECT_EQ(Listed(MissingLangKeys(translation, reference)), "String IDS_B\nWN 1\n");
    EXPECT_EQ(Listed(MissingLangKeys(reference, translation)), "Extra k\n");
    EXPECT_EQ(Listed(MissingLangKeys(reference, reference)), "");
}

}  // namespace
