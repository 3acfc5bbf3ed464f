#include "platform/same_file.h"

#include <sys/stat.h>

namespace platform {

bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

namespace {

// The file a write to `path` lands in: the end of its chain of symbolic
// links (which need not exist yet), with links, "." and ".." of its
// folders resolved.
std::filesystem::path WriteTarget(std::filesystem::path path, std::error_code& error) {
    constexpr int kMaxLinks = 40;  // as many as the system follows
    for (int hops = 0; hops < kMaxLinks && std::filesystem::is_symlink(path, error); ++hops) {
        const std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error) return {};
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return std::filesystem::weakly_canonical(std::filesystem::absolute(path), error);
}

}  // namespace

bool WriteSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    if (IsSameFile(a, b)) return true;
    std::error_code error;
    const std::filesystem::path first = WriteTarget(a, error);
    if (error) return false;
    const std::filesystem::path second = WriteTarget(b, error);
    return !error && first == second;
}

std::optional<std::pair<std::size_t, std::size_t>> FindSameFiles(const std::vector<std::string>& paths) {
    for (std::size_t later = 1; later < paths.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            if (WriteSameFile(paths[earlier], paths[later])) return std::pair{earlier, later};
        }
    }
    return std::nullopt;
}

}  // namespace platform
