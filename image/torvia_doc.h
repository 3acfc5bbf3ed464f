#pragma once
// The one document: the radio's memory image and the band limits that every
// frequency editor checks against. The limits come from the settings file
// and are never stored in the image or in a .data file.
//
// The document knows nothing of the application around it: whoever creates
// it names the settings file that holds the band-limit entries, and after a
// successful load the application enables editing, marks that Save may reuse
// the path, and rebuilds its navigation tree.

#include "image/band_limits.h"
#include "image/image_history.h"
#include "image/memory_image.h"
#include "platform/document.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

class CTorviaDoc : public platform::CDocument {
public:
    // `settingsFile` is the full path of the program's settings file (the
    // "modelU"/"modelV" entries); an empty path keeps the built-in limits.
    explicit CTorviaDoc(std::filesystem::path settingsFile = {});
    // There is one document, shown by its views: it is never copied.
    CTorviaDoc(const CTorviaDoc&) = delete;
    CTorviaDoc& operator=(const CTorviaDoc&) = delete;

    // The image as it stands: anyone may read it, only Edit changes it.
    const Image& image = current;
    std::int32_t modelIndexU = 0;  // which "value%d" entry of section "modelU" applies
    std::int32_t modelIndexV = 0;
    // uhfLowerLimit, uhfUpperLimit, vhfLowerLimit and vhfUpperLimit.
    BandLimits bandLimits = kConstructedBandLimits;
    std::filesystem::path settingsFile;
    // Set by a completed read from the radio until the image is saved or
    // replaced: the document then stands for the radio, not for a file.
    bool readFromRadio = false;

    // Whether the image differs from the one last loaded, saved or read
    // (compared byte for byte, so no change can go unnoticed).
    bool IsModified() const { return image != baseline; }
    // The image as it is now becomes the one the document was loaded,
    // saved or read with.
    void SetUnmodified() { baseline = image; }

    // The one door through which the image changes: `change` edits it,
    // then the image rules (image_rules.h) are applied, and the change,
    // consequences included, becomes one step named `name` of the undo
    // history; whatever shows the document's state is told. An Edit made
    // while another is under way (a paste typing into cell after cell)
    // joins that one's step. False when the image is unchanged.
    bool Edit(StepName name, const std::function<void(Image&)>& change);
    // The same for a change that counts what it changed (channels, cells):
    // the step's number is what `change` returns.
    bool EditCounting(StepName name, const std::function<int(Image&)>& change);
    // `replacement` (a radio's memory) becomes the image as it stands, in
    // one step that the rules do not touch.
    bool ReplaceImage(const Image& replacement, StepName name);
    // The image rules applied to an image just opened or read, as one step
    // of its own ("Corrections on opening"), so that what was loaded stays
    // the unmodified state and the corrections can be undone. The names of
    // the fields corrected, in address order; none when nothing was.
    std::vector<std::string> CorrectOnOpening();
    // One step back or forward in the history; every view redisplays. False
    // when there is no such step.
    bool Undo();
    bool Redo();
    const ImageHistory& History() const { return history; }

    // The new-document step: no path name, band limits reloaded, the image
    // of a new radio, unmodified, with a new history.
    bool OnNewDocument() override;

    // Loads a .data file: up to 8192 bytes are read; in a shorter file the
    // bytes past its end keep the values of a new image, and bytes beyond
    // 8192 are ignored. On success the path name becomes `path`, the model
    // indices are reset, the band limits reloaded and the loaded image is
    // the unmodified one with a new history. When the file cannot
    // be opened or read (or is no regular file), returns false with the
    // reason in `error`, and the document keeps its previous image, limits
    // and path name.
    bool LoadDataFile(const std::filesystem::path& path, std::error_code& error);

    // The document opened with `opened` as a file holding it would be: the
    // unmodified image with a new history, nothing corrected. The path
    // name, the band limits and the model indices stay.
    void OpenImage(const Image& opened);

    // What a file held when the document was opened from it or saved to it.
    struct FileStamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time;
        std::size_t hash = 0;
        bool operator==(const FileStamp&) const = default;
    };
    // The file `path` as it is now; nothing when it cannot be read.
    static std::optional<FileStamp> StampOf(const std::filesystem::path& path);

    // Whether the file the document was opened from or saved to was
    // changed by another program since: its size, time or bytes differ.
    // False for a document without a file, and when the file is gone (a
    // save makes it anew).
    bool FileChangedOnDisk() const;
    // The document's file as it is now becomes the one it was opened from
    // or saved to.
    void RememberFile();
    // The file as it was when the document was opened or saved (work
    // recovered after a crash keeps what its file held then).
    const std::optional<FileStamp>& OpenedFile() const { return fileStamp; }
    void RememberFile(const std::optional<FileStamp>& stamp) { fileStamp = stamp; }

    // Writes exactly the 8192 image bytes to `path` (no extension is added:
    // see ForceDataExtension) through a temporary file in the same folder
    // and a rename, so a failed save leaves the previous file as it was.
    // The path name is left to the caller.
    bool SaveDataFile(const std::filesystem::path& path, std::error_code& error) const;

private:
    // The image the history starts from: loaded, read or new.
    void StartHistory();
    bool RecordStep(StepName name);
    // Undo or Redo of the history on the image, and what follows it.
    bool TakeStep(bool (ImageHistory::*step)(Image&));

    std::optional<FileStamp> fileStamp;
    Image current{};
    Image baseline{};
    // The image as the newest step left it.
    Image committed{};
    ImageHistory history;
    // How many Edits are under way.
    int editDepth = 0;
};

// Reads the image a file holds as LoadDataFile does: bytes beyond the image
// are ignored, a short file leaves the rest of a new image in place.
bool ReadImageFile(const std::filesystem::path& path, Image& image, std::error_code& error);

// Writes exactly the 8192 bytes of `image` to `path` as SaveDataFile does.
bool SaveImageFile(const std::filesystem::path& path, const Image& image, std::error_code& error);

// Appends ".data" unless the path already ends in exactly ".data" (case
// matters: "x.DATA" becomes "x.DATA.data").
std::string ForceDataExtension(std::string path);
