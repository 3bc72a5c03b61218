#pragma once

#include "app/autoplay/AutoplayFinger.h"
#include "app/autoplay/FloorPlan.h"
#include "app/autoplay/ShopSurvey.h"
#include "engine/math/Math.h"
#include "engine/scene/FrameSystem.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
namespace input {
class InputSystem;
}
}  // namespace engine

class LevelTally;

// The built-in player (--autoplay). After the game's frame it looks at what the screen shows, as a
// person does, and moves its finger: in play it holds the joystick toward a felled salesman, a
// salesman near a rack (driven against it, where the kick fells him), the nearest loose loot or a
// rack still standing (walking up to it kicks it), and carries the stack to
// the car when it is full or holds all the level still needs, steering away from guards that chase a
// hero with loot. It never moves the hero itself: every touch goes through the input system. A level
// it cannot finish within the time limit of game time ends its play with the reason.
class Autoplayer final : public engine::FrameSystem {
public:
    static constexpr double kLevelTimeLimit = 300;
    // After a tap the player waits for the screen to answer: a window fades, a price changes.
    static constexpr double kWindowAnswerSeconds = 0.8;
    static constexpr double kUpgradeAnswerSeconds = 0.15;
    static constexpr double kSettleSeconds = 0.5;
    // A hero below the floor, or a level without a delivery for this long, is restarted from the
    // game window's button, as a player does when the hero is lost.
    static constexpr float kFallenY = -2;
    static constexpr double kNoProgressSeconds = 90;

    Autoplayer(engine::World& world, engine::input::InputSystem& input, const LevelTally& tally);

    void lateFrame() override;

    bool gaveUp() const { return gaveUp_; }
    const std::string& reason() const { return reason_; }

private:
    enum class Errand { None, Take, Kick, Deliver, Hunt };

    // A target the hero could not get in a while is left alone for a while, as a player gives up on
    // a good wedged under the car.
    struct Ignored {
        engine::Vec3 position{0};
        double until = 0;
    };
    static constexpr double kTakeTrySeconds = 8;
    static constexpr double kKickTrySeconds = 15;
    static constexpr double kIgnoreSeconds = 30;
    // A salesman is run down for this long at most; then the hunt rests, as a player turns to the
    // racks when one keeps slipping away.
    static constexpr double kHuntTrySeconds = 12;
    static constexpr double kHuntRestSeconds = 20;

    void play(const ShopSurvey& survey);
    Errand choose(const ShopSurvey& survey, engine::Vec3& target) const;
    std::optional<engine::Vec3> huntPoint(const ShopSurvey& survey) const;
    void watchHunt();
    bool ignored(engine::Vec3 point) const;
    void watchErrand(const ShopSurvey& survey, engine::Vec3 target);
    void walk(const ShopSurvey& survey, engine::Vec3 target, float slowRadius);
    engine::Vec3 awayFromGuards(const ShopSurvey& survey, engine::Vec3 heading) const;
    engine::Vec3 unstuck(const ShopSurvey& survey, engine::Vec3 heading);
    std::optional<engine::Vec2> toScreen(engine::Vec3 from, engine::Vec3 heading) const;
    bool tapButtons();
    bool restartWhenLost(const ShopSurvey& survey);
    int gold() const;
    void giveUp(std::string reason);

    engine::World& world_;
    engine::input::InputSystem& input_;
    const LevelTally& tally_;
    AutoplayFinger finger_;
    // The floor of the level in play, read again whenever a rack falls.
    FloorPlan plan_;
    const void* plannedLevel_ = nullptr;
    std::size_t plannedRacks_ = 0;
    Errand errand_ = Errand::None;
    std::vector<Ignored> ignored_;
    engine::Vec3 errandTarget_{0};
    double errandSince_ = 0;
    int carriedAtErrand_ = 0;
    std::size_t racksAtErrand_ = 0;
    double huntSince_ = -1;
    double huntRestUntil_ = 0;
    // Progress checks: where the hero was at the last check, and a sidestep while one runs.
    engine::Vec3 checkedAt_{0};
    double checkTime_ = 0;
    double sidestepUntil_ = 0;
    int sidesteps_ = 0;
    // An upgrade tap that bought nothing stops the buying until the next level.
    bool buying_ = true;
    bool upgradeTapped_ = false;
    int goldAtTap_ = 0;
    double tapAnsweredAt_ = 0;
    std::string waitingFor_;
    double shownSince_ = 0;
    int neededBefore_ = -1;
    double progressSince_ = 0;
    bool gaveUp_ = false;
    std::string reason_;
};
