#pragma once

#include "engine/scene/Fields.h"

// The sane ranges of the engine's physical fields, in metres, kilograms and seconds. Data beyond them
// is refused at load: no simulation runs on a body of 1e-45 kg or a collider 1e11 m wide. The table of
// them is in docs/content.md.
namespace engine::limits {

inline constexpr Limits kMass{1e-3f, 1e5f};
// Collider sizes, radii and heights.
inline constexpr Limits kSize{1e-3f, 1e4f};
// Positions and offsets: beyond this, float steps are coarser than a millimetre.
inline constexpr Limits kPosition{-1e5f, 1e5f};
inline constexpr Limits kScale{-1e3f, 1e3f};
// Durations and key times; 0 is a valid time.
inline constexpr Limits kTime{0, 1e6f};
// Speeds in metres or turns per second, and speed factors.
inline constexpr Limits kSpeed{0, 1e4f};
// Drag factors of a body.
inline constexpr Limits kDamping{0, 1e4f};
// Spring, damper and force limit of a joint drive; 0 leaves the joint free.
inline constexpr Limits kDriveGain{0, 1e10f};

}  // namespace engine::limits
