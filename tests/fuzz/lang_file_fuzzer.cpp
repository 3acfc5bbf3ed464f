// libFuzzer target for the language-file reader: any file, any names. The
// reader must never crash, never read outside its mapping, and always hand
// back a terminated text no longer than its limits.

#include "core/app_config.h"
#include "core/lang_check.h"
#include "core/lang_file.h"
#include "core/lang_text.h"
#include "platform/code_page.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::string& FuzzFile() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("torvia-fuzz-" + std::to_string(::getpid()) + ".lng")).string();
    return path;
}

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

void LookUp(LangFile& lang, const std::string& section, const std::string& key, std::size_t size) {
    char buffer[1000];
    std::memset(buffer, 'x', sizeof buffer);
    const int length = lang.GetString(section.c_str(), key.c_str(), buffer, size);
    if (length >= 0) {
        Check(static_cast<std::size_t>(length) < size && length <= 999, "value too long");
        Check(std::strlen(buffer) == static_cast<std::size_t>(length), "length differs from text");
    }
    lang.GetInt(section.c_str(), key.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    platform::CodePage::Select(input.ConsumeBool() ? "GBK" : "CP1252");
    const std::string section = input.ConsumeRandomLengthString(24);
    const std::string key = input.ConsumeRandomLengthString(24);
    const std::size_t bufferSize = input.ConsumeIntegralInRange<std::size_t>(1, 1000);
    const std::string text = input.ConsumeRemainingBytesAsString();

    AppConfig::langFile.Close();
    std::ofstream(FuzzFile(), std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    LangFile& lang = AppConfig::langFile;
    if (!lang.Open(FuzzFile())) return 0;

    // Names from the input, and the ones the program uses, in an order that
    // moves the section cursor back and forth.
    LookUp(lang, section, key, bufferSize);
    LookUp(lang, "String", key, sizeof(char[1000]));
    LookUp(lang, "String", "IDS_NONE", bufferSize);
    LookUp(lang, section, "0", 1000);
    LookUp(lang, "Resource", "-1", bufferSize);
    LookUp(lang, section, key, 1000);
    GetLangString(key.c_str());
    GetLangItemText(section.c_str(), 0);
    MissingLangKeys(lang, lang);
    return 0;
}
