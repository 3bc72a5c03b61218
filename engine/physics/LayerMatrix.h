#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Which of the 32 layers collide with which; symmetric, every pair collides by default.
class LayerMatrix {
public:
    static constexpr int kLayers = 32;

    LayerMatrix();

    void setCollides(int a, int b, bool collides);
    bool collides(int a, int b) const;
    // Bit i set: layer i collides with `layer`.
    std::uint32_t mask(int layer) const;
    // True when some layer of `layersA` collides with some layer of `layersB` (bit sets).
    bool anyCollide(std::uint32_t layersA, std::uint32_t layersB) const;

private:
    std::array<std::uint32_t, kLayers> rows_;
};

}  // namespace engine
