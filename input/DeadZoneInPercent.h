#pragma once

namespace engine {
class FieldVisitor;
}

namespace game {

// Screen margins where a touch does not start a drag, each a fraction of the screen size (0.1 is a
// tenth): `up` and `down` of the height from the top and bottom edges, `left` and `right` of the
// width from the left and right edges.
struct DeadZoneInPercent {
    float up = 0;
    float down = 0;
    float left = 0;
    float right = 0;

    void describe(engine::FieldVisitor& visitor);
};

}  // namespace game
