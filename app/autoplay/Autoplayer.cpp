#include "app/autoplay/Autoplayer.h"

#include "app/LevelTally.h"
#include "app/autoplay/ButtonChoice.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "flow/Level.h"
#include "flow/Locator.h"
#include "input/InputManager.h"
#include "model/PersistentItems.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Within this distance of the loot the hero stands still and lets the take bar fill.
constexpr float kTakeReach = 0.45f;
// The hero slows down inside this distance of his errand's end.
constexpr float kSlowRadius = 1.5f;
// Inside this distance of the zone's centre the hero stands and unloads.
constexpr float kUnloadReach = 0.9f;
// A guard nearer than this, while the hero carries loot, pushes his path away.
constexpr float kGuardFear = 4.5f;
// A hero that moved less than kStuckDistance in kStuckSeconds of walking sidesteps for kSidestepSeconds.
constexpr float kStuckDistance = 0.35f;
constexpr double kStuckSeconds = 1.5;
constexpr double kSidestepSeconds = 0.8;
// A kick needs a rack in reach: a salesman is worth running down only near one still standing.
constexpr float kHuntRackReach = 2.5f;
// The hero drives a salesman toward a rack from within this cone (cosine) of the far side, from
// kHuntBehind beyond him.
constexpr float kHuntCone = 0.8f;
constexpr float kHuntBehind = 2.0f;
constexpr float kHuntClose = 1.5f;
constexpr float kHuntLean = 0.5f;

float flatDistance(engine::Vec3 a, engine::Vec3 b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }

engine::Vec3 flat(engine::Vec3 v) { return {v.x, 0, v.z}; }

template <class Skip>
const engine::Vec3* nearest(const std::vector<engine::Vec3>& points, engine::Vec3 from, Skip skip) {
    const engine::Vec3* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const engine::Vec3& point : points) {
        if (skip(point)) continue;
        const float distance = flatDistance(point, from);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &point;
        }
    }
    return best;
}

}  // namespace

Autoplayer::Autoplayer(engine::World& world, engine::input::InputSystem& input, const LevelTally& tally)
    : world_(world), input_(input), tally_(tally), finger_(input) {}

void Autoplayer::giveUp(std::string reason) {
    finger_.lift();
    gaveUp_ = true;
    reason_ = std::move(reason);
    engine::log::warn("autoplay: gave up: {}", reason_);
}

void Autoplayer::lateFrame() {
    if (gaveUp_) return;
    finger_.advance();
    const game::Level* level = game::Locator::Level(world_);
    if (tally_.secondsInLevel() > kLevelTimeLimit) {
        const std::string limit = std::to_string(static_cast<int>(kLevelTimeLimit)) + " s of game time";
        giveUp(level && !level->IsCompleted()
                   ? "level '" + level->sceneObject().name() + "' was not completed within " + limit
                   : "no level was completed within " + limit);
        return;
    }
    if (finger_.tapping()) return;
    if (tapButtons()) return;
    const game::InputManager* stick = game::InputManager::Instance(world_);
    if (!level || !stick || !stick->IsInputEnable() || !level->LevelStarted() || level->IsCompleting()) {
        finger_.lift();
        errand_ = Errand::None;
        return;
    }
    if (const std::optional<ShopSurvey> survey = ShopSurvey::take(*level)) {
        if (plannedLevel_ != level || plannedRacks_ != survey->racks.size() || !plan_.surveyed()) {
            plan_.survey(world_, level->sceneObject().position());
            plannedLevel_ = level;
            plannedRacks_ = survey->racks.size();
        }
        if (!restartWhenLost(*survey)) play(*survey);
    } else {
        finger_.lift();
    }
}

int Autoplayer::gold() const { return game::PersistentItems::I(world_).Gold().Value(); }

// Buttons come before the stick: the finger lifts from the joystick to tap.
bool Autoplayer::tapButtons() {
    const double now = world_.clock().time;
    if (now < tapAnsweredAt_) return true;
    if (upgradeTapped_) {
        upgradeTapped_ = false;
        if (gold() >= goldAtTap_) buying_ = false;
    }
    const std::optional<ButtonChoice::Tap> tap = ButtonChoice::next(world_, buying_);
    if (!tap) {
        waitingFor_.clear();
        return false;
    }
    // A window is tapped once it has settled, as a player waits for it to stop moving.
    if (tap->name != waitingFor_) {
        waitingFor_ = tap->name;
        shownSince_ = now;
    }
    if (now - shownSince_ < kSettleSeconds) {
        finger_.lift();
        return true;
    }
    if (tap->upgrade) {
        upgradeTapped_ = true;
        goldAtTap_ = gold();
    } else {
        buying_ = true;
    }
    engine::log::debug("autoplay: taps {} at ({:.0f}, {:.0f})", tap->name, tap->point.x, tap->point.y);
    finger_.tap(tap->point);
    tapAnsweredAt_ = now + (tap->upgrade ? kUpgradeAnswerSeconds : kWindowAnswerSeconds);
    errand_ = Errand::None;
    return true;
}

bool Autoplayer::restartWhenLost(const ShopSurvey& survey) {
    const double now = world_.clock().time;
    if (survey.needed != neededBefore_) {
        neededBefore_ = survey.needed;
        progressSince_ = now;
    }
    const bool fallen = survey.hero.y < kFallenY;
    if (!fallen && now - progressSince_ < kNoProgressSeconds) return false;
    const std::optional<ButtonChoice::Tap> restart = ButtonChoice::named(world_, "restart");
    if (!restart) return false;
    engine::log::info("autoplay: restarts the level: {}",
                      fallen ? "the hero fell below the floor"
                             : "no delivery for " + std::to_string(static_cast<int>(kNoProgressSeconds)) + " s");
    finger_.tap(restart->point);
    tapAnsweredAt_ = now + kWindowAnswerSeconds;
    progressSince_ = now;
    neededBefore_ = -1;
    errand_ = Errand::None;
    return true;
}

Autoplayer::Errand Autoplayer::choose(const ShopSurvey& survey, engine::Vec3& target) const {
    const bool full = survey.carried >= survey.capacity || (survey.carried > 0 && survey.carried >= survey.needed);
    const bool unloading = errand_ == Errand::Deliver && survey.carried > 0;
    if (survey.unloadingZone && survey.carried > 0 && (full || unloading)) {
        target = *survey.unloadingZone;
        return Errand::Deliver;
    }
    if (survey.carried < survey.capacity) {
        // A felled salesman gets up in two seconds: he comes before everything else.
        if (const engine::Vec3* salesman = nearest(survey.fallen, survey.hero, [](engine::Vec3) { return false; })) {
            target = *salesman;
            return Errand::Take;
        }
        if (const std::optional<engine::Vec3> quarry = huntPoint(survey)) {
            target = *quarry;
            return Errand::Hunt;
        }
    }
    const auto skip = [this](engine::Vec3 point) { return ignored(point); };
    // Loot off the floor (over an edge, inside a wall) cannot be reached; racks stand in the way by nature.
    // ...nor loot near the floor's edge, where the hero's run would carry him over it.
    const auto unreachable = [this](engine::Vec3 point) {
        return ignored(point) || !plan_.walkable(point) || !plan_.awayFromEdges(point);
    };
    if (const engine::Vec3* loot = nearest(survey.takeable, survey.hero, unreachable)) {
        target = *loot;
        return Errand::Take;
    }
    if (const engine::Vec3* rack = nearest(survey.racks, survey.hero, skip)) {
        target = *rack;
        return Errand::Kick;
    }
    if (survey.unloadingZone && survey.carried > 0) {
        target = *survey.unloadingZone;
        return Errand::Deliver;
    }
    return Errand::None;
}

// A kick needs a rack in reach, so the hero comes at a salesman from the side away from the nearest
// standing rack: the salesman flees straight from him, against the rack, where the kick finds him.
// From elsewhere the hero first walks round to that side.
std::optional<engine::Vec3> Autoplayer::huntPoint(const ShopSurvey& survey) const {
    if (world_.clock().time < huntRestUntil_) return std::nullopt;
    const ShopSurvey::Rack* bestRack = nullptr;
    const engine::Vec3* quarry = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const engine::Vec3& salesman : survey.salesmen) {
        for (const ShopSurvey::Rack& rack : survey.rackPlans) {
            if (flatDistance(rack.nearestPoint(salesman), salesman) > kHuntRackReach) continue;
            const float distance = flatDistance(salesman, survey.hero);
            if (distance < bestDistance) {
                bestDistance = distance;
                quarry = &salesman;
                bestRack = &rack;
            }
        }
    }
    if (!quarry) return std::nullopt;
    engine::Vec3 fromRack = flat(*quarry - bestRack->nearestPoint(*quarry));
    if (glm::length(fromRack) < 1e-3f) fromRack = flat(*quarry - bestRack->centre);
    if (glm::length(fromRack) < 1e-3f) return *quarry;
    fromRack = glm::normalize(fromRack);
    const engine::Vec3 toHero = flat(survey.hero - *quarry);
    const float heroDistance = glm::length(toHero);
    // Right behind him, the hero leans toward the rack so that it comes into his kick's reach while
    // the salesman is still in front of his foot.
    if (heroDistance < kHuntClose) return glm::mix(*quarry, bestRack->nearestPoint(*quarry), kHuntLean);
    const bool behind = heroDistance > 1e-3f && glm::dot(toHero / heroDistance, fromRack) > kHuntCone;
    const engine::Vec3 round = *quarry + fromRack * kHuntBehind;
    if (behind || !plan_.walkable(round)) return *quarry;
    return round;
}

// A hunt that fells nobody in its time rests for a while; a fall ends the hunt (the errand turns to
// taking him).
void Autoplayer::watchHunt() {
    const double now = world_.clock().time;
    if (errand_ != Errand::Hunt) {
        huntSince_ = -1;
        return;
    }
    if (huntSince_ < 0) huntSince_ = now;
    if (now - huntSince_ > kHuntTrySeconds) {
        engine::log::debug("autoplay: lets the salesmen be for a while");
        huntRestUntil_ = now + kHuntRestSeconds;
        huntSince_ = -1;
    }
}

bool Autoplayer::ignored(engine::Vec3 point) const {
    return std::any_of(ignored_.begin(), ignored_.end(), [&](const Ignored& entry) {
        return entry.until > world_.clock().time && flatDistance(entry.position, point) < 1.0f;
    });
}

// An errand on one target that brings nothing (no loot onto the stack, no rack down) for too long is
// dropped and its target ignored for a while.
void Autoplayer::watchErrand(const ShopSurvey& survey, engine::Vec3 target) {
    const double now = world_.clock().time;
    const bool sameTarget = flatDistance(target, errandTarget_) < 1.0f;
    const bool gained = survey.carried > carriedAtErrand_ || survey.racks.size() < racksAtErrand_;
    if (!sameTarget || gained) {
        errandTarget_ = target;
        errandSince_ = now;
        carriedAtErrand_ = survey.carried;
        racksAtErrand_ = survey.racks.size();
        return;
    }
    const double limit = errand_ == Errand::Take ? kTakeTrySeconds : errand_ == Errand::Kick ? kKickTrySeconds : 0;
    if (limit > 0 && now - errandSince_ > limit) {
        engine::log::debug("autoplay: gives up on ({:.1f}, {:.1f}) for a while", target.x, target.z);
        std::erase_if(ignored_, [now](const Ignored& entry) { return entry.until <= now; });
        ignored_.push_back({target, now + kIgnoreSeconds});
        errandSince_ = now;
    }
}

void Autoplayer::play(const ShopSurvey& survey) {
    engine::Vec3 target{0};
    const Errand before = errand_;
    errand_ = choose(survey, target);
    if (errand_ != before) {
        static constexpr const char* kNames[] = {"nothing", "take", "kick", "deliver", "hunt"};
        engine::log::debug("autoplay: {} at ({:.1f}, {:.1f}) from ({:.1f}, {:.1f}), carrying {} of {}, {} to go",
                           kNames[static_cast<int>(errand_)], target.x, target.z, survey.hero.x, survey.hero.z,
                           survey.carried, survey.capacity, survey.needed);
    }
    watchErrand(survey, target);
    watchHunt();
    const float distance = flatDistance(target, survey.hero);
    const bool arrived = (errand_ == Errand::Take && distance < kTakeReach) ||
                         (errand_ == Errand::Deliver && distance < kUnloadReach) || errand_ == Errand::None;
    if (arrived) {
        finger_.lift();
        checkTime_ = world_.clock().time;
        checkedAt_ = survey.hero;
        return;
    }
    walk(survey, target, errand_ == Errand::Kick || errand_ == Errand::Hunt ? 0 : kSlowRadius);
}

void Autoplayer::walk(const ShopSurvey& survey, engine::Vec3 target, float slowRadius) {
    const float distance = flatDistance(target, survey.hero);
    engine::Vec3 heading = flat(plan_.nextWaypoint(survey.hero, target) - survey.hero);
    const float length = glm::length(heading);
    if (length < 1e-4f) return finger_.lift();
    heading /= length;
    const engine::Vec3 planned = heading;
    if (survey.carried > 0) heading = awayFromGuards(survey, heading);
    heading = unstuck(survey, heading);
    // A swerve or a sidestep never leads off the floor.
    if (!plan_.walkable(survey.hero + heading)) heading = planned;

    const std::optional<engine::Vec2> direction = toScreen(survey.hero, heading);
    if (!direction) return finger_.lift();
    const float speed = slowRadius > 0 ? std::clamp(distance / slowRadius, 0.45f, 1.0f) : 1.0f;
    const engine::Vec2 screen = input_.screenSize();
    const game::InputManager* stick = game::InputManager::Instance(world_);
    const float reach = (stick ? stick->StickRadius() : game::InputManager::kDefaultStickRadius) * 0.95f;
    finger_.steer({screen.x * 0.5f, screen.y * 0.35f}, *direction * speed, reach);
}

// Each guard near a hero with loot pushes his heading away, the harder the nearer; the errand's pull
// stays, so he swerves round a guard on his way rather than fleeing for ever.
engine::Vec3 Autoplayer::awayFromGuards(const ShopSurvey& survey, engine::Vec3 heading) const {
    engine::Vec3 push{0};
    for (const ShopSurvey::Guard& guard : survey.guards) {
        const engine::Vec3 away = flat(survey.hero - guard.position);
        const float distance = glm::length(away);
        if (distance < 1e-3f || distance > kGuardFear) continue;
        push += away / distance * ((kGuardFear - distance) / kGuardFear) * (guard.chasing ? 2.0f : 1.0f);
    }
    const engine::Vec3 blended = heading + push;
    const float length = glm::length(blended);
    return length > 1e-3f ? blended / length : heading;
}

// A hero pressed against a wall or a shelf corner barely moves: he turns a quarter aside for a moment,
// to alternating sides.
engine::Vec3 Autoplayer::unstuck(const ShopSurvey& survey, engine::Vec3 heading) {
    const double now = world_.clock().time;
    if (now < sidestepUntil_) {
        const float side = sidesteps_ % 2 == 0 ? 1.0f : -1.0f;
        return engine::Vec3(heading.z * side, 0, -heading.x * side);
    }
    if (!finger_.down()) {
        checkTime_ = now;
        checkedAt_ = survey.hero;
        return heading;
    }
    if (now - checkTime_ >= kStuckSeconds) {
        if (flatDistance(survey.hero, checkedAt_) < kStuckDistance) {
            ++sidesteps_;
            sidestepUntil_ = now + kSidestepSeconds;
        }
        checkTime_ = now;
        checkedAt_ = survey.hero;
    }
    return heading;
}

// The heading as the screen shows it: from the hero's point on screen toward a point a metre ahead.
std::optional<engine::Vec2> Autoplayer::toScreen(engine::Vec3 from, engine::Vec3 heading) const {
    const engine::Camera* camera = engine::Camera::main(world_);
    if (!camera) return engine::Vec2(heading.x, heading.z);
    const engine::CameraView view = camera->view(input_.screenSize());
    const std::optional<engine::Vec2> a = view.worldToScreen(from);
    const std::optional<engine::Vec2> b = view.worldToScreen(from + heading);
    if (!a || !b) return engine::Vec2(heading.x, heading.z);
    const engine::Vec2 along = *b - *a;
    const float length = glm::length(along);
    if (length < 1e-3f) return std::nullopt;
    return along / length;
}
