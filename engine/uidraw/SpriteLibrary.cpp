/*
 * Looks sprites up by name, first among the renderer's built-ins and then among pictures loaded
 * from a folder. A picture passes through two stages: loadFolder() decodes it, which is enough for
 * spriteSize(), and upload() gives it the sprite that find() returns. Built-ins need neither step.
 */
#include "engine/uidraw/SpriteLibrary.h"

#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace engine {

namespace {

const std::array<std::pair<std::string_view, BuiltinSprite>, 4> kBuiltinNames = {{
    {"White", BuiltinSprite::White},
    {"Disc", BuiltinSprite::Disc},
    {"RoundedFrame", BuiltinSprite::RoundedFrame},
    {"RoundedBar", BuiltinSprite::RoundedBar},
}};

}  // namespace

const Sprite* SpriteLibrary::builtin(std::string_view name) {
    for (const auto& [known, which] : kBuiltinNames) {
        if (known == name) return &SpriteAtlas::builtin().sprite(which);
    }
    return nullptr;
}

void SpriteLibrary::loadFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code overload reports a missing or unreadable folder as false instead of throwing.
    if (!std::filesystem::is_directory(folder, error)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // The comparison is case-sensitive, so a file ending in ".PNG" is passed over.
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting makes loading and its warnings run in the
    // same order everywhere.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::string name = file.stem().string();
        if (builtin(name)) {
            log::warn("sprite '{}' ({}) has the name of a built-in sprite; skipped", name, file.string());
            continue;
        }
        std::optional<Image> image = Image::loadPng(file.string());
        if (!image) {
            log::warn("sprite '{}': {} cannot be read; skipped", name, file.string());
            continue;
        }
        // Loading a name again replaces the picture and drops its sprite, so pointers from find()
        // for that name end here and upload() must run again.
        pictures_[name] = Picture{std::move(*image), std::nullopt};
    }
}

std::optional<Vec2> SpriteLibrary::spriteSize(std::string_view name) const {
    if (const Sprite* sprite = builtin(name)) return sprite->size;
    const auto found = pictures_.find(name);
    if (found == pictures_.end()) return std::nullopt;
    const Image& image = found->second.image;
    return Vec2(static_cast<float>(image.width()), static_cast<float>(image.height()));
}

void SpriteLibrary::upload(Renderer& renderer) {
    for (auto& [name, picture] : pictures_) {
        // Pictures that have a sprite already are left alone, so a call after a further
        // loadFolder() uploads just the new ones.
        if (!picture.sprite) picture.sprite = renderer.createSprite(picture.image);
    }
}

const Sprite* SpriteLibrary::find(std::string_view name) const {
    if (const Sprite* sprite = builtin(name)) return sprite;
    const auto found = pictures_.find(name);
    // A picture that is loaded but not yet uploaded also gives null, although spriteSize() knows
    // it.
    if (found == pictures_.end() || !found->second.sprite) return nullptr;
    return &*found->second.sprite;
}

}  // namespace engine
