#pragma once

#include "engine/ui/UiDrawItem.h"

#include <span>
#include <vector>

namespace engine {

// The interface of one frame as quads and text lines, back to front. Entries are reused from frame
// to frame, so a steady interface builds its list without allocating.
class UiDrawList {
public:
    void clear() { count_ = 0; }
    // A fresh entry of the given kind at the end of the list.
    UiDrawItem& add(UiDrawKind kind);

    std::span<const UiDrawItem> items() const { return {items_.data(), count_}; }
    std::size_t size() const { return count_; }
    std::size_t count(UiDrawKind kind) const;

private:
    std::vector<UiDrawItem> items_;
    std::size_t count_ = 0;
};

}  // namespace engine
