/*
 * Carries one memory image through opening, editing, undo and saving. `image` is a read-only view
 * of `current`, so a change to one shows in the other. Two copies give it meaning: `baseline`
 * decides whether the document is modified, and `committed` is the state the next history step is
 * measured from. Opening sets both, while edits, undo and redo move only `committed`. Saving just
 * writes the bytes; the caller then calls SetUnmodified and RememberFile.
 */
#include "image/torvia_doc.h"

#include "image/band_limits.h"
#include "image/factory_content.h"
#include "image/image_fields.h"
#include "image/image_rules.h"
#include "platform/atomic_file.h"
#include "platform/whole_file.h"

#include <algorithm>
#include <string>
#include <string_view>

CTorviaDoc::CTorviaDoc(std::filesystem::path settingsFile) : settingsFile(std::move(settingsFile)) {}

bool CTorviaDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) return false;
    modelIndexU = 0;
    modelIndexV = 0;
    bandLimits = LoadBandLimits(settingsFile, modelIndexU, modelIndexV);
    ResetImage(current);
    fileStamp.reset();
    // The image must be complete before these two calls, which copy it into `baseline` and
    // `committed`.
    SetUnmodified();
    StartHistory();
    readFromRadio = false;
    return true;
}

bool ReadImageFile(const std::filesystem::path& path, Image& image, std::error_code& error) {
    // Bytes beyond the image are ignored, so they are not even read.
    std::string bytes;
    error = platform::ReadFileStart(path, kImageSize, bytes);
    if (error) return false;
    // Reset only after the read has succeeded, so a failure leaves the caller's image alone. A
    // file of 100 bytes then replaces offsets 0-99 and the rest keeps the values of a new image.
    ResetImage(image);
    std::ranges::copy(bytes, image.begin());
    return true;
}

bool CTorviaDoc::LoadDataFile(const std::filesystem::path& path, std::error_code& error) {
    // Read into a local image first: on failure the document has not been touched.
    Image loaded{};
    if (!ReadImageFile(path, loaded, error)) return false;
    SetPathName(path.string());
    // Needs the new path name, since the stamp is taken from GetPathName.
    RememberFile();
    modelIndexU = 0;
    modelIndexV = 0;
    bandLimits = LoadBandLimits(settingsFile, modelIndexU, modelIndexV);
    OpenImage(loaded);
    return true;
}

void CTorviaDoc::OpenImage(const Image& opened) {
    current = opened;
    SetUnmodified();
    StartHistory();
    readFromRadio = false;
}

bool CTorviaDoc::Edit(StepName name, const std::function<void(Image&)>& change) {
    return EditCounting(std::move(name), [&change](Image& image) {
        change(image);
        // A count of 0 leaves the number in the step's name as the caller gave it.
        return 0;
    });
}

bool CTorviaDoc::EditCounting(StepName name, const std::function<int(Image&)>& change) {
    const Image before = current;
    int count = 0;
    {
        // The destructor lowers the depth even when `change` throws; otherwise later edits would
        // all count as nested and record no step.
        struct UnderWay {
            int& depth;
            explicit UnderWay(int& count) : depth(++count) {}
            ~UnderWay() { --depth; }
        } underWay(editDepth);
        count = change(current);
    }
    // The guard has already gone, so the outermost edit sees 0 here. An edit inside a paste sees 1
    // and only reports whether it changed something; the rules and the single step wait for the
    // paste itself to end.
    if (editDepth > 0) return current != before;
    ApplyImageRules(current);
    if (count != 0) name.number = count;
    return RecordStep(std::move(name));
}

bool CTorviaDoc::ReplaceImage(const Image& replacement, StepName name) {
    // `baseline` and `readFromRadio` stay as they are, so a caller that wants the new image to
    // count as unmodified must call SetUnmodified.
    current = replacement;
    return RecordStep(std::move(name));
}

std::vector<std::string> CTorviaDoc::CorrectOnOpening() {
    const Image before = image;
    std::vector<std::string> corrected;
    if (!ApplyImageRules(current)) return corrected;
    for (std::size_t offset = 0; offset < kImageSize; ++offset) {
        if (image[offset] == before[offset]) continue;
        std::string name = NameImageByte(offset).name;
        // A field of several bytes can differ in more than one of them, but its name is listed
        // once.
        if (std::ranges::find(corrected, name) == corrected.end()) corrected.push_back(std::move(name));
    }
    RecordStep({"IDS_STEP_CORRECTIONS"});
    return corrected;
}

bool CTorviaDoc::RecordStep(StepName name) {
    if (!history.Record(committed, image, std::move(name))) return false;
    // Without this the next step would include this change again.
    committed = image;
    NotifyChanged();
    return true;
}

bool CTorviaDoc::Undo() { return TakeStep(&ImageHistory::Undo); }

bool CTorviaDoc::Redo() { return TakeStep(&ImageHistory::Redo); }

bool CTorviaDoc::TakeStep(bool (ImageHistory::*step)(Image&)) {
    if (!(history.*step)(current)) return false;
    // Keeps the next edit measured from the image now shown, not from the one before the undo or
    // redo.
    committed = image;
    UpdateAllViews();
    NotifyChanged();
    return true;
}

void CTorviaDoc::StartHistory() {
    history.Clear();
    committed = image;
    NotifyChanged();
}

std::optional<CTorviaDoc::FileStamp> CTorviaDoc::StampOf(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, error);
    std::string bytes;
    if (error || platform::ReadFileStart(path, kImageSize, bytes)) return std::nullopt;
    // The hash covers only the bytes an image can use; a change further on in a longer file shows
    // through its size or time.
    return FileStamp{size, time, std::hash<std::string>{}(bytes)};
}

void CTorviaDoc::RememberFile() { fileStamp = GetPathName().empty() ? std::nullopt : StampOf(GetPathName()); }

bool CTorviaDoc::FileChangedOnDisk() const {
    if (!fileStamp) return false;
    const std::optional<FileStamp> now = StampOf(GetPathName());
    return now && *now != *fileStamp;
}

bool CTorviaDoc::SaveDataFile(const std::filesystem::path& path, std::error_code& error) const {
    return SaveImageFile(path, image, error);
}

bool SaveImageFile(const std::filesystem::path& path, const Image& image, std::error_code& error) {
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    return platform::WriteFileAtomically(path, bytes, error);
}

std::string ForceDataExtension(std::string path) {
    constexpr std::string_view kExtension = ".data";
    if (!std::string_view(path).ends_with(kExtension)) path += kExtension;
    return path;
}
