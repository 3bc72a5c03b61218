/*
 * Measures text through one shared font, keeps pictures by name and turns an interface draw list
 * into renderer calls. A picture gains its image in loadFolder() and its texture in upload(), and
 * find() returns it only after both, while spriteSize() needs just the image. Built-in names are
 * looked up before loaded ones.
 */
#include "app/UiDrawing.h"

#include "engine/log/Log.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::array<std::pair<std::string_view, engine::BuiltinSprite>, 4> kBuiltinNames = {{
    {"White", engine::BuiltinSprite::White},
    {"Disc", engine::BuiltinSprite::Disc},
    {"RoundedFrame", engine::BuiltinSprite::RoundedFrame},
    {"RoundedBar", engine::BuiltinSprite::RoundedBar},
}};

const engine::Sprite* builtinSprite(std::string_view name) {
    for (const auto& [known, which] : kBuiltinNames) {
        if (known == name) return &engine::SpriteAtlas::builtin().sprite(which);
    }
    return nullptr;
}

const engine::GlyphAtlas& font() { return engine::GlyphAtlas::dejaVuSans(); }

}  // namespace

float GlyphFontMetrics::measure(std::string_view utf8, float size) const { return font().measure(utf8, size); }
float GlyphFontMetrics::ascent(float size) const { return font().ascent(size); }
float GlyphFontMetrics::descent(float size) const { return font().descent(size); }
float GlyphFontMetrics::lineHeight(float size) const { return font().lineHeight(size); }

void SpriteLibrary::loadFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code overload reports a missing folder as false instead of throwing.
    if (!std::filesystem::is_directory(folder, error)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting makes the load order and the warnings
    // the same from run to run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        // stem() drops only the last extension, so "a.b.png" is named "a.b".
        const std::string name = file.stem().string();
        if (builtinSprite(name)) {
            engine::log::warn("sprite '{}' ({}) has the name of a built-in sprite; skipped", name, file.string());
            continue;
        }
        std::optional<engine::Image> image = engine::Image::loadPng(file.string());
        if (!image) {
            engine::log::warn("sprite '{}': {} cannot be read; skipped", name, file.string());
            continue;
        }
        // A later folder's picture replaces an earlier one of the same name; its empty sprite
        // makes the next upload() create a texture for it.
        pictures_[name] = Picture{std::move(*image), std::nullopt};
    }
}

std::optional<engine::Vec2> SpriteLibrary::spriteSize(std::string_view name) const {
    if (const engine::Sprite* sprite = builtinSprite(name)) return sprite->size;
    const auto found = pictures_.find(name);
    if (found == pictures_.end()) return std::nullopt;
    const engine::Image& image = found->second.image;
    return engine::Vec2(static_cast<float>(image.width()), static_cast<float>(image.height()));
}

void SpriteLibrary::upload(engine::Renderer& renderer) {
    for (auto& [name, picture] : pictures_) {
        // Pictures that already have a sprite are passed over, so calling this again after another
        // loadFolder() only adds the new ones.
        if (!picture.sprite) picture.sprite = renderer.createSprite(picture.image);
    }
}

const engine::Sprite* SpriteLibrary::find(std::string_view name) const {
    if (const engine::Sprite* sprite = builtinSprite(name)) return sprite;
    const auto found = pictures_.find(name);
    // A picture that is loaded but not yet uploaded also gives null, even though spriteSize()
    // already knows its size.
    if (found == pictures_.end() || !found->second.sprite) return nullptr;
    // Points into the map's node, which stays put when other names are added; it holds until the
    // same name is loaded again.
    return &*found->second.sprite;
}

void drawUiList(engine::Renderer& renderer, const engine::UiDrawList& list, const SpriteLibrary* sprites) {
    for (const engine::UiDrawItem& item : list.items()) {
        // Text is placed by its baseline and size; the item's rect is not used.
        if (item.kind == engine::UiDrawKind::Text) {
            renderer.drawText(item.text, item.baseline, item.textSize, item.color);
            continue;
        }
        const engine::ScreenRect rect{item.rect.min.x, item.rect.min.y, item.rect.size.x, item.rect.size.y};
        if (item.sprite.empty()) {
            renderer.drawRect(rect, item.color);
            continue;
        }
        const engine::Sprite* sprite = sprites ? sprites->find(item.sprite) : builtinSprite(item.sprite);
        if (!sprite) {
            // Static, so the set lasts across calls: the list is drawn again and again, and an
            // unknown name would otherwise log each time.
            static std::set<std::string, std::less<>> warned;
            if (warned.insert(item.sprite).second) {
                engine::log::warn("interface sprite '{}' is unknown; drawn as a plain quad", item.sprite);
            }
            renderer.drawRect(rect, item.color);
            continue;
        }
        // The crop makes a separate sprite, leaving the library's own untouched, and comes before
        // slicing, so the slices are cut from the cropped part.
        const engine::Sprite shown = sprite->cropped(item.cropMin.x, item.cropMin.y, item.cropMax.x, item.cropMax.y);
        if (item.sliced) {
            renderer.drawSlicedSprite(rect, shown, item.color);
        } else {
            renderer.drawSprite(rect, shown, item.color);
        }
    }
}
