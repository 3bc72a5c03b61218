/*
 * Picks the data folder by probing candidates in order for a project file.
 */
#include "app/ContentFolder.h"

#include <system_error>

namespace {

namespace fs = std::filesystem;

bool holdsContent(const fs::path& folder) {
    std::error_code error;
    // With the error_code overload a folder that cannot be examined counts as one without content
    // instead of throwing.
    return fs::is_regular_file(folder / "project.json", error);
}

}  // namespace

std::string findContentFolder(const fs::path& built, const fs::path& program, const fs::path& working) {
    if (holdsContent(built)) return built.string();
    for (fs::path folder = program.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (holdsContent(folder / "content")) return (folder / "content").string();
        // The parent of "/" is "/" again, so without this stop the climb would never end.
        if (folder == folder.root_path()) break;
    }
    if (!working.empty() && holdsContent(working / "content")) return (working / "content").string();
    return built.string();
}

std::string defaultContentFolder() {
    std::error_code programError;
    std::error_code workingError;
    const fs::path program = fs::read_symlink("/proc/self/exe", programError);
    const fs::path working = fs::current_path(workingError);
    // A failed lookup passes an empty path, which makes findContentFolder skip that place.
    return findContentFolder(SHOPRAID_DEFAULT_CONTENT, programError ? fs::path{} : program,
                             workingError ? fs::path{} : working);
}
