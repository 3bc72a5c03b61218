#pragma once

#include "engine/input/InputEvent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

// One event of a script and the game time it is due at.
struct TimedInputEvent {
    double time = 0;  // game seconds from the start
    InputEvent event;
};

// A timed list of input events read from a script:
//
//   { "events": [ { "t": 0.5, "type": "press", "x": 270, "y": 300 },
//                 { "t": 3.0, "type": "release" },
//                 { "t": 3.5, "type": "key_down", "key": "space" } ] }
//
// Types are press and move (with "x" and "y" in pixels from the bottom-left corner), release,
// key_down and key_up (with a "key" name of keyName()). Times never decrease; equal times keep their
// order. Other members of an entry are ignored.
class InputScript {
public:
    // Nothing and a message naming the source, the entry ("events[3]") and the fault when the text
    // is not a valid script; the caller reports it (the program exits with status 2).
    static std::optional<InputScript> parse(std::string_view text, std::string_view sourceName, std::string& error);
    // Reads only a regular file of at most kMaxBytes.
    static std::optional<InputScript> load(const std::string& path, std::string& error);
    static constexpr std::size_t kMaxBytes = std::size_t{16} * 1024 * 1024;

    const std::vector<TimedInputEvent>& events() const { return events_; }

private:
    std::vector<TimedInputEvent> events_;
};

}  // namespace engine::input
