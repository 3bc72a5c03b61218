/*
 * Gives each distinct sprite name a lasting number through a map, with a vector for the way back.
 */
#include "engine/ui/UiSpriteNames.h"

#include <stdexcept>

namespace engine {

UiSpriteId UiSpriteNames::idOf(std::string_view name) {
    if (name.empty()) return kNoSprite;
    if (const auto found = ids_.find(name); found != ids_.end()) return found->second;
    names_.emplace_back(name);
    // Taken after the append, so the first name gets 1 and sits at names_[0].
    const auto id = static_cast<UiSpriteId>(names_.size());
    ids_.emplace(names_.back(), id);
    return id;
}

const std::string& UiSpriteNames::nameOf(UiSpriteId id) const {
    static const std::string none;
    if (id == kNoSprite) return none;
    if (id > names_.size()) throw std::out_of_range("sprite id " + std::to_string(id) + " was never given out");
    return names_[id - 1];
}

}  // namespace engine
