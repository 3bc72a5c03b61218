#include "app/RunReport.h"

#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

bool RunReport::write(const std::string& path) const {
    nlohmann::ordered_json json = {
        {"levels_completed", levelsCompleted},
        {"gold", gold},
        {"player_level", playerLevel},
        {"level_index", levelIndex},
        {"game_seconds", gameSeconds},
        {"frames", frames},
        {"physics_steps", physicsSteps},
        {"wall_seconds", wallSeconds},
        {"slowest_frame_ms", slowestFrameMs},
        {"log_errors", logErrors},
        {"log_warnings", logWarnings},
    };
    if (hero) {
        json["hero"] = {{"position", {hero->position.x, hero->position.y, hero->position.z}},
                        {"heading_deg", hero->headingDegrees}};
    }
    if (joystick) {
        json["joystick"] = {{"direction", {joystick->direction.x, joystick->direction.y}},
                            {"moving", joystick->moving}};
    }
    if (level) {
        json["level"] = {{"name", level->name},
                         {"progress", level->progress},
                         {"target", level->target},
                         {"started", level->started},
                         {"completed", level->completed}};
    }
    nlohmann::ordered_json& totalsJson = json["totals"] = nlohmann::ordered_json::object();
    totals.ForEach([&](const char* key, int value) { totalsJson[key] = value; });
    nlohmann::ordered_json staffJson = nlohmann::ordered_json::array();
    for (const StaffMember& member : staff) {
        staffJson.push_back({{"kind", member.kind},
                             {"state", member.state},
                             {"position", {member.position.x, member.position.y, member.position.z}}});
    }
    json["staff"] = std::move(staffJson);
    std::ofstream out(path, std::ios::trunc);
    out << json.dump(2) << '\n';
    out.close();
    if (!out) {
        engine::log::error("cannot write the report to '{}'", path);
        return false;
    }
    return true;
}
