#pragma once

#include <string>
#include <string_view>

namespace engine {

// Writes every output the program makes (the report, screenshots) whole or not at all. A regular or
// missing target gets a temporary file beside it, synced and then renamed onto it, so a failed write
// leaves the old file; any other kind of file (a device, a FIFO) is written in place and never
// replaced. False and the reason on failure.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& problem);

// Whether a file could be written at the path, found before a run instead of after it: its folder
// exists and takes new files, and the path is not a folder. False and the reason otherwise.
bool canWriteFile(const std::string& path, std::string& problem);

// Whether two paths name one file: the same inode when both exist, the same normal path otherwise.
bool sameFile(const std::string& first, const std::string& second);

}  // namespace engine
