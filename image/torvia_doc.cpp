#include "image/torvia_doc.h"

#include "image/band_limits.h"
#include "image/factory_content.h"
#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string_view>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::error_code LastSystemError() { return {errno, std::generic_category()}; }

}  // namespace

CTorviaDoc::CTorviaDoc(std::filesystem::path settingsFile) : settingsFile(std::move(settingsFile)) {}

bool CTorviaDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) return false;
    modelIndexU = 0;
    modelIndexV = 0;
    LoadBandLimits(*this);
    ResetImage(image);
    return true;
}

bool CTorviaDoc::LoadDataFile(const std::filesystem::path& path, std::error_code& error) {
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = LastSystemError();
        return false;
    }
    // A short file leaves the rest of a new image in place.
    Image loaded{};
    ResetImage(loaded);
    const std::size_t count = std::fread(loaded.data(), 1, loaded.size(), file.get());
    if (count < loaded.size() && std::ferror(file.get())) {
        error = errno != 0 ? LastSystemError() : std::make_error_code(std::errc::io_error);
        return false;
    }
    image = loaded;
    error.clear();
    SetPathName(path.string());
    modelIndexU = 0;
    modelIndexV = 0;
    LoadBandLimits(*this);
    return true;
}

bool CTorviaDoc::SaveDataFile(const std::filesystem::path& path, std::error_code& error) const {
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    return platform::WriteFileAtomically(path, bytes, error);
}

std::string ForceDataExtension(std::string path) {
    constexpr std::string_view kExtension = ".data";
    if (!std::string_view(path).ends_with(kExtension)) path += kExtension;
    return path;
}
