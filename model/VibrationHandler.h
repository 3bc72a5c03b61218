#pragma once

#include "engine/haptics/HapticPreset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "model/MyHapticTypes.h"

#include <map>
#include <vector>

namespace game {

// Collects the haptic requests of a frame and plays the most important one in the late step, so a
// frame plays at most one haptic. Made on the first request, on an object "[Vibration Handler]"
// that survives scene loads, unless the scene holds one.
class VibrationHandler : public engine::Component {
public:
    // First among the late updates: requests made during the late step wait for the next frame.
    static constexpr int kExecutionOrder = -1000;
    static constexpr const char* kObjectName = "[Vibration Handler]";

    // Light impact, selection and failure for their types; priority LightImpact < Selection < Failure.
    VibrationHandler();
    // `orderHaptic` lists the types lowest priority first; `overrideHapticsType` maps a type's value
    // to the preset it plays.
    VibrationHandler(std::vector<MyHapticTypes> orderHaptic, std::map<int, engine::HapticPreset> overrideHapticsType);

    // The world's handler, made when there is none.
    static VibrationHandler* Instance(engine::World& world);

    void AddVibration(MyHapticTypes hapticTypes);

    void onLateFrame() override;

private:
    void Play(MyHapticTypes type) const;

    static constexpr std::size_t kRequestRoom = 32;
    std::vector<MyHapticTypes> _addedVibrationPerFrame;
    bool _isCanPlayVibro = false;
    std::map<int, engine::HapticPreset> _overrideHapticsType;
    std::vector<MyHapticTypes> _orderHaptic;

    // The handler a world made or found, remembered in the world.
    struct Slot {
        engine::Handle<VibrationHandler> instance;
    };
};

}  // namespace game
