/*
 * Walks a draw list in order and turns each item into one renderer call: text, a plain quad, a
 * sprite or a sliced sprite. Sprite ids go through a cache that outlives the frame and holds
 * misses as well as hits, so later frames take the remembered answer.
 */
#include "engine/uidraw/UiListDrawer.h"

#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawList.h"
#include "engine/uidraw/SpriteLibrary.h"

namespace engine {

UiListDrawer::UiListDrawer(const UiSpriteNames& names, const SpriteLibrary* sprites)
    : names_(names), sprites_(sprites) {}

const Sprite* UiListDrawer::resolve(UiSpriteId id) {
    const std::size_t index = id - 1;
    // Both tables grow together to the current name count, for the first time on the first lookup;
    // entries already looked up keep their values.
    if (index >= looked_.size()) {
        resolved_.resize(names_.count(), nullptr);
        looked_.resize(names_.count(), false);
    }
    if (!looked_[index]) {
        const std::string& name = names_.nameOf(id);
        resolved_[index] = sprites_ ? sprites_->find(name) : SpriteLibrary::builtin(name);
        looked_[index] = true;
        if (!resolved_[index]) log::warn("interface sprite '{}' is unknown; drawn as a plain quad", name);
    }
    return resolved_[index];
}

void UiListDrawer::draw(Renderer& renderer, const UiDrawList& list) {
    for (const UiDrawItem& item : list.items()) {
        if (item.kind == UiDrawKind::Text) {
            renderer.drawText(item.text, item.baseline, item.textSize, item.color);
            continue;
        }
        const ScreenRect rect{item.rect.min.x, item.rect.min.y, item.rect.size.x, item.rect.size.y};
        const Sprite* sprite = item.sprite == kNoSprite ? nullptr : resolve(item.sprite);
        if (!sprite) {
            renderer.drawRect(rect, item.color);
            continue;
        }
        // Cropping yields a separate Sprite, so the cached one stays whole for other items that
        // share the id.
        const Sprite shown = sprite->cropped(item.cropMin.x, item.cropMin.y, item.cropMax.x, item.cropMax.y);
        if (item.sliced) {
            renderer.drawSlicedSprite(rect, shown, item.color);
        } else {
            renderer.drawSprite(rect, shown, item.color);
        }
    }
}

}  // namespace engine
