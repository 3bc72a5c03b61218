#pragma once

#include "engine/input/InputScript.h"
#include "engine/math/Math.h"
#include "engine/prefs/PrefValue.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Everything a replay needs to take the frames of a recorded run again: the seed, scene, screen and
// store the run began with, the length of every frame, and every pointer and key event with the game
// time of the frame that applied it. Written as an input script with these extra members, so the
// file also plays through the plain script reader.
class RunRecording {
public:
    // Consecutive frames of one length.
    struct FrameRun {
        double seconds = 0;
        std::uint64_t count = 0;
    };

    std::uint64_t seed = 1;
    std::string scene;
    engine::Vec2 screen{540, 960};
    engine::PrefEntries prefs;
    std::vector<FrameRun> frames;
    std::vector<engine::input::TimedInputEvent> events;

    void addFrame(double seconds);
    void addEvent(double time, const engine::input::InputEvent& event);
    std::uint64_t frameCount() const;

    nlohmann::json toJson() const;
    // False with a logged error when the file cannot be written.
    bool write(const std::string& path) const;

    // The replay members of a script file: nothing (and no error) when the script has no "frames",
    // nothing with `error` set when they are malformed. The events are read by InputScript.
    static std::optional<RunRecording> parseReplay(std::string_view text, std::string_view sourceName,
                                                   std::string& error);
    static std::optional<RunRecording> readReplay(const std::string& path, std::string& error);
};
