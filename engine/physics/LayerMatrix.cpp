/*
 * Keeps one 32-bit row per layer, where bit b of row a tells whether a and b collide. setCollides
 * writes both rows, so the order of the two layers does not matter. A layer out of range is
 * logged, changes nothing and collides with nothing.
 */
#include "engine/physics/LayerMatrix.h"

#include "engine/log/Log.h"

namespace engine {

namespace {

bool validLayer(int layer) {
    if (layer >= 0 && layer < LayerMatrix::kLayers) return true;
    log::error("layer {} is outside 0 to 31", layer);
    return false;
}

// A layer that passed validLayer, as an index of the rows.
std::size_t row(int layer) { return static_cast<std::size_t>(layer); }

}  // namespace

LayerMatrix::LayerMatrix() { rows_.fill(0xffffffffu); }

void LayerMatrix::setCollides(int a, int b, bool collides) {
    if (!validLayer(a) || !validLayer(b)) return;
    if (collides) {
        rows_[row(a)] |= 1u << b;
        rows_[row(b)] |= 1u << a;
    } else {
        rows_[row(a)] &= ~(1u << b);
        rows_[row(b)] &= ~(1u << a);
    }
}

bool LayerMatrix::collides(int a, int b) const {
    if (!validLayer(a) || !validLayer(b)) return false;
    return (rows_[row(a)] >> b) & 1u;
}

std::uint32_t LayerMatrix::mask(int layer) const { return validLayer(layer) ? rows_[row(layer)] : 0u; }

bool LayerMatrix::anyCollide(std::uint32_t layersA, std::uint32_t layersB) const {
    // Shifting ends once no set bit is left, so `layer` stays below 32: layersA 0b101 tests rows 0
    // and 2.
    for (std::size_t layer = 0; layersA != 0; ++layer, layersA >>= 1) {
        if ((layersA & 1u) && (rows_[layer] & layersB)) return true;
    }
    return false;
}

}  // namespace engine
