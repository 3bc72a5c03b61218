#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Reads every input the program takes (content files, input scripts): only a regular file, and only
// up to `maxBytes`, so a FIFO, a device or an endless file never blocks or fills the memory. Nothing
// and the reason ("it is a FIFO", "it is larger than 16 MiB") otherwise.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& problem);

// What the path names when it is not a regular file ("a folder", "a FIFO", "a device"); empty for a
// regular file or nothing at all.
std::string specialFileKind(const std::filesystem::path& path);

}  // namespace engine
