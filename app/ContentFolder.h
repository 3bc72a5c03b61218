#pragma once

#include <filesystem>
#include <string>

// The data folder of a run given no --content: the source tree's the program was built from
// (`built`). When that folder is gone (the tree was moved or copied after its build), the `content/`
// of the tree the program itself stands in, looked for upward from the program's folder, then the
// working folder's. Without any of them it is `built`, which the content loader refuses with its own
// message. A folder counts when its project file is there.
std::string findContentFolder(const std::filesystem::path& built, const std::filesystem::path& program,
                              const std::filesystem::path& working);

// findContentFolder for this program: its built-in path, /proc/self/exe and the working folder.
std::string defaultContentFolder();
