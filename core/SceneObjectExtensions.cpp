/*
 * Tests a layer against a mask: with mask 6, layer 2 (bit value 4) passes and layer 3 (8) does
 * not.
 */
#include "core/SceneObjectExtensions.h"

namespace game {

bool SceneObjectExtensions::IsInLayer(const engine::SceneObject& go, std::uint32_t layerMask) {
    const std::uint32_t bit = 1u << (static_cast<std::uint32_t>(go.layer()) % 32u);
    return (layerMask | bit) == layerMask;
}

}  // namespace game
