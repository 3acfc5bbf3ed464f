#pragma once
// The language-file reader: one `.lng` file held open in a read-only memory
// mapping and searched in place on every lookup. Texts are narrow byte
// strings in the file's code page (UTF-8 when the file starts with a
// byte-order mark).

#include "platform/mapped_file.h"

#include <cstddef>
#include <string>
#include <system_error>
#include <vector>

class LangFile {
public:
    LangFile() = default;
    LangFile(const LangFile&) = delete;
    LangFile& operator=(const LangFile&) = delete;
    ~LangFile();

    // Closes any file held before. False when the file is missing, empty or
    // cannot be mapped (`OpenError` says why); every lookup then gives the
    // empty text.
    bool Open(const std::string& path);
    // Opens a file the program takes its texts from: as Open, and refused
    // (closed, with the reason in `OpenError`) when it holds a NUL byte or
    // no key in a section, as a binary, UTF-16 or other file does.
    bool OpenLanguage(const std::string& path);
    const std::error_code& OpenError() const { return openError; }
    void Close();
    bool IsOpen() const { return textStart != nullptr; }
    // True when the file began with the UTF-8 byte-order mark.
    bool IsUtf8() const { return utf8; }

    // The value's length; 0 when the section or key is absent (buffer set to
    // the empty text); -1 when no file is open (buffer untouched); -2 when
    // the buffer is missing or a name is empty. Values are cut to 999 bytes
    // and to `size` - 1.
    int GetString(const char* section, const char* key, char* buffer, std::size_t size);
    // The value read from at most 63 bytes with automatic base ("0x" hex, a
    // leading "0" octal); 0 when absent, empty or no file is open.
    int GetInt(const char* section, const char* key);

    // Every key line of every section, in file order, duplicates included:
    // what a translator's check compares between two files.
    struct Key {
        std::string section;
        std::string key;
    };
    std::vector<Key> Keys() const;

    // Whether `byte` starts a double-byte character in this file: never in a
    // UTF-8 file, else as the narrow code page says.
    bool IsLeadByte(unsigned char byte) const;

private:
    bool HasKey() const;
    const char* FindSection(const char* from, const char* to, const char* name) const;
    const char* FindKey(const char* header, const char* end, const char* key) const;
    std::size_t ParseValue(const char* keyLine, const char* end, char* buffer, std::size_t size) const;
    const char* FindValueLine(const char* section, const char* key);
    bool SameName(const char* text, const char* name, std::size_t length) const;

    platform::MappedFile mapping;
    std::error_code openError;
    const char* textStart = nullptr;
    const char* textEnd = nullptr;
    const char* cursor = nullptr;
    bool utf8 = false;
};
