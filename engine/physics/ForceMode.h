#pragma once

namespace engine {

// How addForce and addTorque read their argument.
enum class ForceMode {
    Force,           // a force (torque) over the next step: velocity changes by F / m * step
    Impulse,         // velocity changes by impulse / mass at once
    VelocityChange,  // velocity changes by the argument at once, mass ignored
    Acceleration,    // an acceleration over the next step: velocity changes by a * step
};

}  // namespace engine
