/*
 * Writes the figures of a finished run as one indented JSON object. Sections that a run may lack
 * are left out altogether, while lists are present even when empty. The whole text is built in
 * memory before it is handed over for writing.
 */
#include "app/RunReport.h"

#include "engine/io/AtomicFile.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

// The game clock sums frame lengths, so its seconds carry float noise far below a microsecond
// (11.150000000000135); the report gives them to the microsecond.
double toMicroseconds(double seconds) { return std::round(seconds * 1e6) / 1e6; }

}  // namespace

bool RunReport::write(const std::string& path) const {
    // The ordered type keeps members in the order they are inserted, so the order of the
    // statements below is the order in the file.
    nlohmann::ordered_json json = {
        {"levels_completed", levelsCompleted},
        {"gold", gold},
        {"player_level", playerLevel},
        {"level_index", levelIndex},
        {"game_seconds", toMicroseconds(gameSeconds)},
        {"frames", frames},
        {"physics_steps", physicsSteps},
        {"wall_seconds", wallSeconds},
        {"slowest_frame_ms", slowestFrameMs},
        {"log_errors", logErrors},
        {"log_warnings", logWarnings},
        {"peak_rss_kb", peakRssKb},
    };
    // An absent section has no key at all, not a null, so a reader of the report has to test for
    // the key. The same holds for the stack, joystick, level and autoplay.
    if (hero) {
        json["hero"] = {{"position", {hero->position.x, hero->position.y, hero->position.z}},
                        {"heading_deg", hero->headingDegrees}};
    }
    if (stack) json["stack"] = {{"count", stack->count}, {"max", stack->max}};
    if (joystick) {
        json["joystick"] = {{"direction", {joystick->direction.x, joystick->direction.y}},
                            {"moving", joystick->moving}};
    }
    json["window"] = window;
    nlohmann::ordered_json shownButtons = nlohmann::ordered_json::array();
    for (const Button& button : buttons) {
        // The rectangle is the minimum corner followed by the size, not two corners: a minimum of
        // (10, 20) and a size of (100, 40) give [10, 20, 100, 40].
        shownButtons.push_back({{"name", button.name},
                                {"rect", {button.min.x, button.min.y, button.size.x, button.size.y}},
                                {"interactable", button.interactable}});
    }
    json["buttons"] = std::move(shownButtons);
    if (level) {
        json["level"] = {{"name", level->name},       {"progress", level->progress},   {"target", level->target},
                         {"started", level->started}, {"completed", level->completed}, {"index", level->index},
                         {"number", level->number}};
    }
    // The reference points into json, whose ordered storage is a vector, so adding another member
    // to json may move it. All use of totalsJson must therefore come before the next json[...]
    // insertion; levelsJson below is bound by the same rule.
    nlohmann::ordered_json& totalsJson = json["totals"] = nlohmann::ordered_json::object();
    totals.ForEach([&](const char* key, int value) { totalsJson[key] = value; });
    // Comes from the report's own field, not from the totals, and is set after ForEach(), so it
    // would replace an entry of the same name.
    totalsJson["upgrades_bought"] = upgradesBought;
    nlohmann::ordered_json staffJson = nlohmann::ordered_json::array();
    for (const StaffMember& member : staff) {
        staffJson.push_back({{"kind", member.kind},
                             {"state", member.state},
                             {"position", {member.position.x, member.position.y, member.position.z}}});
    }
    json["staff"] = std::move(staffJson);
    nlohmann::ordered_json& levelsJson = json["levels"] = nlohmann::ordered_json::array();
    for (const LevelFigures& entry : levels) {
        // Game seconds are rounded as in the main section, while wall seconds are written as
        // measured.
        levelsJson.push_back({{"index", entry.index},
                              {"number", entry.number},
                              {"name", entry.name},
                              {"game_seconds", toMicroseconds(entry.gameSeconds)},
                              {"wall_seconds", entry.wallSeconds},
                              {"income", entry.income},
                              {"deliveries", entry.deliveries},
                              {"racks_broken", entry.racksBroken},
                              {"salesmen_delivered", entry.salesmenDelivered},
                              {"club_hits", entry.clubHits},
                              {"upgrades_bought", entry.upgradesBought},
                              {"peak_rss_kb", entry.peakRssKb}});
    }
    if (autoplay) json["autoplay"] = {{"gave_up", autoplay->gaveUp}, {"reason", autoplay->reason}};
    std::string problem;
    // On failure the error is logged here and false is returned, which Program::finish() turns
    // into exit status 1.
    if (!engine::writeFileAtomically(path, json.dump(2) + "\n", problem)) {
        engine::log::error("cannot write the report to '{}': {}", path, problem);
        return false;
    }
    return true;
}
