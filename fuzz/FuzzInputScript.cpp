#include "app/RunRecording.h"
#include "engine/input/InputScript.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// One fuzzed file read as an input script and as a recording's replay members; both either read it
// or refuse it with a message.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = engine::input::InputScript::parse(text, "fuzzed", error);
    if (!script && error.empty()) __builtin_trap();
    error.clear();
    const auto replay = RunRecording::parseReplay(text, "fuzzed", error);
    if (replay && !error.empty()) __builtin_trap();
    if (replay) (void)replay->toJson().dump();
    return 0;
}
