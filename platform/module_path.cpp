/*
 * Reads the kernel's /proc/self/exe link, so neither argv[0] nor the working directory affects the
 * answer.
 */
#include "platform/module_path.h"

namespace platform {

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return executable.parent_path();
}

}  // namespace platform
