#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sprite as a draw item names it: 0 for none (a solid colour), else an id of the UiSystem's names.
using UiSpriteId = std::uint32_t;
inline constexpr UiSpriteId kNoSprite = 0;

// The interface's sprite names as small ids. A name gets its id the first time it is asked for and
// keeps it, so images resolve their sprite once and the drawing side looks each id up once.
class UiSpriteNames {
public:
    // The id of `name`, made on first use; kNoSprite for an empty name.
    UiSpriteId idOf(std::string_view name);
    // The name of an id this table gave out; empty for kNoSprite.
    const std::string& nameOf(UiSpriteId id) const;
    // Ids run from 1 to count().
    std::size_t count() const { return names_.size(); }

private:
    std::vector<std::string> names_;
    std::map<std::string, UiSpriteId, std::less<>> ids_;
};

}  // namespace engine
