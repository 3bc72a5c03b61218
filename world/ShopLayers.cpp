/*
 * Switches off the collision pairs the shop does not want.
 */
#include "world/ShopLayers.h"

#include "engine/physics/LayerMatrix.h"
#include "flow/LayersIds.h"

namespace game {

void ShopLayers::Configure(engine::LayerMatrix& layers) {
    for (int layer = 0; layer < engine::LayerMatrix::kLayers; ++layer) {
        // Writes true as well as false, so earlier settings for the trigger layer are overwritten.
        layers.setCollides(kHeroTrigger, layer, layer == kDefault || layer == kHero);
    }
    layers.setCollides(kDeliveredSalesman, LayersIds::GOODS, false);
    layers.setCollides(kDeliveredSalesman, kDeliveredSalesman, false);
}

}  // namespace game
