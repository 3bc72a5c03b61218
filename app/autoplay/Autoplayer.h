#pragma once

#include "app/autoplay/AutoplayFinger.h"
#include "app/autoplay/ShopSurvey.h"
#include "engine/math/Math.h"
#include "engine/scene/FrameSystem.h"

#include <optional>
#include <string>

namespace engine {
class World;
namespace input {
class InputSystem;
}
}  // namespace engine

class LevelTally;

// The built-in player (--autoplay). After the game's frame it looks at what the screen shows, as a
// person does, and moves its finger: in play it holds the joystick toward the nearest loose loot, a
// rack still standing (walking up to it kicks it) or a salesman on his feet, and carries the stack to
// the car when it is full or holds all the level still needs, steering away from guards that chase a
// hero with loot. It never moves the hero itself: every touch goes through the input system. A level
// it cannot finish within the time limit of game time ends its play with the reason.
class Autoplayer final : public engine::FrameSystem {
public:
    static constexpr double kLevelTimeLimit = 300;

    Autoplayer(engine::World& world, engine::input::InputSystem& input, const LevelTally& tally);

    void lateFrame() override;

    bool gaveUp() const { return gaveUp_; }
    const std::string& reason() const { return reason_; }

private:
    enum class Errand { None, Take, Kick, Deliver };

    void play(const ShopSurvey& survey);
    Errand choose(const ShopSurvey& survey, engine::Vec3& target) const;
    void walk(const ShopSurvey& survey, engine::Vec3 target, float slowRadius);
    engine::Vec3 awayFromGuards(const ShopSurvey& survey, engine::Vec3 heading) const;
    engine::Vec3 unstuck(const ShopSurvey& survey, engine::Vec3 heading);
    std::optional<engine::Vec2> toScreen(engine::Vec3 from, engine::Vec3 heading) const;
    void giveUp(std::string reason);

    engine::World& world_;
    engine::input::InputSystem& input_;
    const LevelTally& tally_;
    AutoplayFinger finger_;
    Errand errand_ = Errand::None;
    // Progress checks: where the hero was at the last check, and a sidestep while one runs.
    engine::Vec3 checkedAt_{0};
    double checkTime_ = 0;
    double sidestepUntil_ = 0;
    int sidesteps_ = 0;
    bool gaveUp_ = false;
    std::string reason_;
};
