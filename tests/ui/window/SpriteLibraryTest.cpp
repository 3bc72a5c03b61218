/*
 * Checks the sprite library in two ways: headless, where it reads a folder of pictures and answers
 * questions of name and size, and in a window, where uploaded sprites are drawn and the pixels
 * read back. A folder sprite has a size as soon as it is loaded, but can be drawn only after
 * upload() with a renderer. The drawing test therefore goes from load to upload, then builds a
 * draw list, draws it within one frame and samples the result.
 */
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawList.h"
#include "engine/uidraw/SpriteLibrary.h"
#include "engine/uidraw/UiListDrawer.h"
#include "engine/window/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using engine::Vec2;

namespace {

const std::filesystem::path kSprites = SHOPRAID_SOURCE_DIR "/content/sprites";

// Empties the folder before making it again, so files from an earlier run can't change the counts.
std::filesystem::path scratch(const std::string& name) {
    std::filesystem::path folder = std::filesystem::path(SHOPRAID_BINARY_DIR) / "scratch" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

TEST(SpriteLibrary, KnowsBuiltInsAndTheFolderPicturesHeadless) {
    engine::SpriteLibrary library;
    library.loadFolder(kSprites);
    for (const char* icon : {"icon_coin", "icon_capacity", "icon_speed", "icon_strength"}) {
        ASSERT_TRUE(library.spriteSize(icon).has_value()) << icon;
        EXPECT_EQ(*library.spriteSize(icon), Vec2(64, 64)) << icon;
        EXPECT_EQ(library.find(icon), nullptr) << icon << ": nothing to draw before the upload";
    }
    EXPECT_EQ(library.spriteSize("Disc"), Vec2(128, 128));
    // A built-in is found without any upload, unlike the folder's pictures above.
    EXPECT_NE(library.find("RoundedBar"), nullptr);
    EXPECT_FALSE(library.spriteSize("icon_unknown").has_value());
    EXPECT_EQ(library.find("icon_unknown"), nullptr);
}

TEST(SpriteLibrary, SkipsUnreadableFilesAndBuiltInNamesWithAWarning) {
    const std::filesystem::path folder = scratch("sprites");
    std::filesystem::copy_file(kSprites / "icon_coin.png", folder / "coin.png");
    // A valid 64 × 64 picture under a built-in's name: if it won, the size of Disc below would be
    // 64 and not 128.
    std::filesystem::copy_file(kSprites / "icon_coin.png", folder / "Disc.png");
    std::ofstream(folder / "broken.png") << "not a picture";
    std::ofstream(folder / "notes.txt") << "ignored";

    engine::log::Capture capture;
    engine::SpriteLibrary library;
    library.loadFolder(folder);
    // A folder that doesn't exist is passed over without a warning, as the count of two at the end
    // shows.
    library.loadFolder(folder / "missing");
    // Only the coin counts: built-ins, the two refused pictures and the text file are left out.
    EXPECT_EQ(library.loadedCount(), 1u);
    EXPECT_EQ(library.spriteSize("coin"), Vec2(64, 64));
    EXPECT_EQ(library.spriteSize("Disc"), Vec2(128, 128)) << "the built-in keeps its name";
    EXPECT_TRUE(capture.contains(engine::log::Level::Warn, "sprite 'broken'"));
    EXPECT_TRUE(capture.contains(engine::log::Level::Warn, "sprite 'Disc'"));
    EXPECT_EQ(capture.count(engine::log::Level::Warn), 2u);
}

TEST(SpriteLibrary, DrawsAnUploadedIconWhereTheListSays) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        GTEST_SKIP() << "no display: install xvfb-run (package xvfb) to run the drawing tests";
    }
    auto window = engine::Window::open({.title = "test", .width = 200, .height = 200, .vsync = false});
    // A display alone doesn't promise a usable context, so a failed open skips the test instead of
    // failing it.
    if (!window) GTEST_SKIP() << "no window with an OpenGL 3.3 core context could be opened";
    auto renderer = engine::Renderer::create();
    ASSERT_NE(renderer, nullptr);
    const Vec2 size = window->drawableSize();

    engine::SpriteLibrary library;
    library.loadFolder(kSprites);
    library.upload(*renderer);
    // The list holds ids, not names, so the drawer must be given this same table to turn them back
    // into sprites.
    engine::UiSpriteNames names;
    engine::UiDrawList list;
    engine::UiDrawItem& coin = list.add(engine::UiDrawKind::Quad);
    coin.rect = {{20, 20}, {64, 64}};
    coin.sprite = names.idOf("icon_coin");
    engine::UiDrawItem& speed = list.add(engine::UiDrawKind::Quad);
    speed.rect = {{110, 110}, {32, 64}};
    speed.sprite = names.idOf("icon_speed");
    // Half of the 64-pixel icon fills a quad 32 wide, so the picture keeps its scale of one to
    // one.
    speed.cropMax = {0.5f, 1};  // a fill from the left: the left half of the icon in half the width

    renderer->setClearColor({0, 0, 0, 1});
    renderer->beginFrame(size);
    engine::UiListDrawer(names, &library).draw(*renderer, list);
    renderer->endFrame();
    const engine::Image frame = renderer->readFrame();
    // Image rows count from the top but the interface counts from the bottom, so y is flipped: in
    // a frame 200 high, y = 21 reads row 178.
    const auto fromBottom = [&](int x, int y) { return frame.pixel(x, frame.height() - 1 - y); };

    // The quad starts at (20, 20) and is 64 wide, so its centre is (52, 52); this point lies 12 to
    // the left of it.
    const engine::Color gold = fromBottom(20 + 32 - 12, 20 + 32);  // the coin's face beside its slot
    EXPECT_GT(gold.r, 0.8f);
    EXPECT_GT(gold.g, 0.6f);
    EXPECT_LT(gold.b, 0.4f);
    // One pixel inside the quad's corner: the black clear colour must show through, which fails if
    // transparency is ignored.
    const engine::Color corner = fromBottom(21, 21);  // transparent corner of the icon
    EXPECT_LT(corner.r + corner.g + corner.b, 0.05f);
    // The left half of the speed icon at its own scale: a speed line at the top left, and nothing
    // at x = 20 of the middle row (the whole icon squeezed would show its first chevron there).
    EXPECT_GT(fromBottom(110 + 8, 110 + 42).b, 0.5f);
    // At 20 pixels in, the cropped quad shows column 20 of the icon; squeezed to half its width,
    // it would show column 40.
    EXPECT_LT(fromBottom(110 + 20, 110 + 32).b, 0.05f);
}
