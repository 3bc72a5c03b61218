/*
 * Gathers haptic requests in a list as they come and settles them once, in the late step.
 * AddVibration only records a type and raises a flag; onLateFrame picks one recorded type by the
 * priority order, hands it to Play and empties the list. Instance keeps the handler in the world's
 * own state, so separate worlds do not share one.
 */
#include "model/VibrationHandler.h"

#include "engine/haptics/Haptics.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace game {

VibrationHandler::VibrationHandler()
    : VibrationHandler({MyHapticTypes::LightImpact, MyHapticTypes::Selection, MyHapticTypes::Failure},
                       {{static_cast<int>(MyHapticTypes::LightImpact), engine::HapticPreset::LightImpact},
                        {static_cast<int>(MyHapticTypes::Selection), engine::HapticPreset::Selection},
                        {static_cast<int>(MyHapticTypes::Failure), engine::HapticPreset::Failure}}) {}

VibrationHandler::VibrationHandler(std::vector<MyHapticTypes> orderHaptic,
                                   std::map<int, engine::HapticPreset> overrideHapticsType)
    : _overrideHapticsType(std::move(overrideHapticsType)), _orderHaptic(std::move(orderHaptic)) {
    // A frame's requests come from contact hooks in play: room for a busy frame's worth.
    _addedVibrationPerFrame.reserve(kRequestRoom);
}

VibrationHandler* VibrationHandler::Instance(engine::World& world) {
    engine::Handle<VibrationHandler>& instance = world.state<Slot>().instance;
    // With the slot empty, a handler already in the world is taken before a new one is made.
    if (instance) return instance.get();
    VibrationHandler* handler = world.findComponent<VibrationHandler>();
    if (!handler) {
        engine::SceneObject& object = world.createObject(kObjectName);
        world.keepOnSceneLoad(object);
        handler = &object.addComponent<VibrationHandler>();
    }
    instance = handler;
    return handler;
}

void VibrationHandler::AddVibration(MyHapticTypes hapticTypes) {
    _addedVibrationPerFrame.push_back(hapticTypes);
    _isCanPlayVibro = true;
}

void VibrationHandler::onLateFrame() {
    if (!_isCanPlayVibro) return;
    // Lowered together with the list being emptied below, so a raised flag means at least one
    // request is waiting.
    _isCanPlayVibro = false;

    // The requested type that comes last in the priority order wins.
    const MyHapticTypes* chosen = nullptr;
    // There is no break, so a later match replaces an earlier one. With the default order,
    // requests for Failure and LightImpact first choose LightImpact and then Failure, which plays.
    // Repeated requests for one type count once.
    for (const MyHapticTypes& type : _orderHaptic) {
        if (std::find(_addedVibrationPerFrame.begin(), _addedVibrationPerFrame.end(), type) !=
            _addedVibrationPerFrame.end()) {
            chosen = &type;
        }
    }
    if (chosen) {
        Play(*chosen);
    } else {
        engine::log::warn(
            "[VibrationHandler] No haptic type requested this frame is in the priority order; "
            "nothing plays");
    }
    _addedVibrationPerFrame.clear();
}

void VibrationHandler::Play(MyHapticTypes type) const {
    // Selection plays its own preset whatever the map holds for it; another type without a map
    // entry plays nothing.
    if (type == MyHapticTypes::Selection) {
        engine::Haptics::play(engine::HapticPreset::Selection);
        return;
    }
    const auto preset = _overrideHapticsType.find(static_cast<int>(type));
    if (preset != _overrideHapticsType.end()) engine::Haptics::play(preset->second);
}

}  // namespace game
