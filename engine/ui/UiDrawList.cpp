/*
 * Hands out draw entries from a vector that never shrinks, with count_ marking how many belong to
 * the current frame.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

namespace engine {

UiDrawItem& UiDrawList::add(UiDrawKind kind) {
    if (count_ == items_.size()) items_.emplace_back();
    // May be an entry of an earlier frame, so every field needs a reset here. The reference holds
    // only until the next add, which can move the vector.
    UiDrawItem& item = items_[count_++];
    // Keep the text's storage for this frame's labels.
    item.kind = kind;
    item.rect = {};
    item.color = {};
    item.sprite = kNoSprite;
    item.cropMin = {0, 0};
    item.cropMax = {1, 1};
    item.sliced = false;
    item.text.clear();
    item.baseline = {0, 0};
    item.textSize = 0;
    return item;
}

std::size_t UiDrawList::count(UiDrawKind kind) const {
    const auto list = items();
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [&](const UiDrawItem& item) { return item.kind == kind; }));
}

}  // namespace engine
