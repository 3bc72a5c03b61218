#include "app/ContentFolder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A data folder as the lookup recognises one: a folder with its project file.
fs::path makeContent(const fs::path& folder) {
    fs::create_directories(folder);
    std::ofstream(folder / "project.json") << "{}";
    return folder;
}

}  // namespace

// A tree moved after its build still runs: without the built-in folder the program finds the content
// of the tree it stands in, then the working folder's, and only then falls back on the built-in path.
TEST(ContentFolder, TheBuiltInFolderFirstThenTheProgramsTreeThenTheWorkingFolder) {
    const TempFolder temp;
    const fs::path root = temp.file("");
    const fs::path built = root / "gone" / "content";
    const fs::path program = root / "moved" / "build" / "release" / "app" / "shopraid";
    fs::create_directories(program.parent_path());
    const fs::path working = root / "elsewhere";
    fs::create_directories(working);

    EXPECT_EQ(findContentFolder(built, program, working), built.string()) << "nothing found: the built-in path";

    makeContent(working / "content");
    EXPECT_EQ(findContentFolder(built, program, working), (working / "content").string());

    makeContent(root / "moved" / "content");
    EXPECT_EQ(findContentFolder(built, program, working), (root / "moved" / "content").string())
        << "the program's own tree comes before the working folder";

    fs::create_directories(root / "moved" / "build" / "content");
    EXPECT_EQ(findContentFolder(built, program, working), (root / "moved" / "content").string())
        << "a folder without its project file is not the game's data";

    makeContent(built);
    EXPECT_EQ(findContentFolder(built, program, working), built.string()) << "the tree it was built from";
    EXPECT_EQ(findContentFolder(built, fs::path{}, fs::path{}), built.string());
}
