/*
 * Exercises the JSON reader that turns a recorded input script into a list of timed events, from
 * text and from disk. A successful parse is checked field by field. A failing parse must return
 * nothing and fill the caller's error string with one message that names the script, the entry and
 * the fault. Loading from disk goes through the same error string, so unreadable paths are
 * reported in the same style.
 */
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
using namespace engine::input;

// The entries cover the five event types and two details of the format. Equal times are accepted,
// since the release and the key press both happen at 3, and an unrecognised field such as "note"
// is skipped instead of refused.
TEST(InputScript, ReadsEveryEventTypeInOrder) {
    std::string error;
    const auto script = InputScript::parse(R"({ "events": [
        { "t": 0.5, "type": "press", "x": 270, "y": 300 },
        { "t": 0.6, "type": "move", "x": 470.5, "y": 300 },
        { "t": 3, "type": "release" },
        { "t": 3, "type": "key_down", "key": "space" },
        { "t": 3.6, "type": "key_up", "key": "left", "note": "ignored" } ] })",
                                           "demo.json", error);
    ASSERT_TRUE(script) << error;
    const auto& events = script->events();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].time, 0.5);
    // Coordinates are stored as floats, and 270, 300 and 470.5 all have exact float values, so
    // plain equality works without a tolerance.
    EXPECT_EQ(events[0].event, (InputEvent{InputEventType::Press, {270, 300}}));
    EXPECT_EQ(events[1].event, (InputEvent{InputEventType::Move, {470.5f, 300}}));
    EXPECT_EQ(events[2].event.type, InputEventType::Release);
    EXPECT_EQ(events[3].event, (InputEvent{InputEventType::KeyDown, {}, Key::Space}));
    EXPECT_EQ(events[4].time, 3.6);
    EXPECT_EQ(events[4].event, (InputEvent{InputEventType::KeyUp, {}, Key::Left}));

    // An empty array is a valid script with no events, unlike a missing "events" field, which the
    // next test expects to be refused. The error string is passed again, but only the returned
    // script is looked at.
    const auto empty = InputScript::parse(R"({"events": []})", "empty.json", error);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->events().empty());
}

TEST(InputScript, RefusesMalformedScriptsWithOneMessageNamingFileEntryAndFault) {
    // Wraps entry text in a complete script so that a case shows just the faulty part. The text
    // may hold several entries separated by commas, as the case with times 1, 2 and 1.5 does to
    // reach events[2].
    const auto one = [](const std::string& entry) { return R"({"events": [)" + entry + "]}"; };
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"{\"events\": [\n  {\"t\": 1,, }]}", "input script \"bad.json\": JSON syntax error at line 2, column 11: "},
        {"", "input script \"bad.json\": JSON syntax error at line 1, column 1: "},
        {"[1, 2]", "input script \"bad.json\": the script is not a JSON object"},
        {R"({"event": []})", "input script \"bad.json\": missing \"events\" or it is not an array"},
        {R"({"events": {}})", "input script \"bad.json\": missing \"events\" or it is not an array"},
        {one("42"), "input script \"bad.json\": events[0]: not a JSON object: 42"},
        {one(R"({"type": "release"})"), "input script \"bad.json\": events[0]: missing \"t\""},
        {one(R"({"t": "soon", "type": "release"})"),
         "input script \"bad.json\": events[0]: \"t\" is not a number: \"soon\""},
        {one(R"({"t": -0.5, "type": "release"})"), "input script \"bad.json\": events[0]: \"t\" is negative: -0.5"},
        {one(R"({"t": 1, "type": "release"}, {"t": 2, "type": "release"}, {"t": 1.5, "type": "release"})"),
         "input script \"bad.json\": events[2]: \"t\" goes back in time: 1.5 comes after 2.0"},
        {one(R"({"t": 1})"), "input script \"bad.json\": events[0]: missing \"type\""},
        {one(R"({"t": 1, "type": "tap"})"),
         "input script \"bad.json\": events[0]: unknown \"type\" \"tap\" (expected press, move, release, key_down or "
         "key_up)"},
        {one(R"({"t": 1, "type": "press", "y": 3})"), "input script \"bad.json\": events[0]: missing \"x\""},
        {one(R"({"t": 1, "type": "move", "x": 3})"), "input script \"bad.json\": events[0]: missing \"y\""},
        {one(R"({"t": 1, "type": "press", "x": "3", "y": 3})"),
         "input script \"bad.json\": events[0]: \"x\" is not a number: \"3\""},
        {one(R"({"t": 1, "type": "key_down"})"), "input script \"bad.json\": events[0]: missing \"key\""},
        {one(R"({"t": 1, "type": "key_up", "key": "shift"})"),
         "input script \"bad.json\": events[0]: unknown \"key\" \"shift\" (expected space, escape, enter, left, right, "
         "up, down, w, a, s or d)"},
        {one(R"({"t": 1, "type": "key_up", "key": 32})"), "input script \"bad.json\": events[0]: unknown \"key\" 32"},
        {one(R"({"t": 1e400, "type": "release"})"),
         "input script \"bad.json\": JSON syntax error at line 1, column 23, at \"events[0].t\": number overflow"},
        {one(R"({"t": 1, "type": "press", "x": 1e39, "y": 3})"),
         "input script \"bad.json\": events[0]: \"x\" is beyond the range of a float: 1e+39"},
        {std::string(100000, '[') + std::string(100000, ']'),
         "input script \"bad.json\": the document nests deeper than 256 levels, at \"[0][0]"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, "bad.json", error)) << c.text;
        // Only the start of the message is compared, because several expected texts stop before
        // the parser's own wording or before a very long path. A message shorter than expected
        // still fails, as substr then returns all of it and the strings differ.
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << "script: " << c.text << "\nfull message: " << error;
    }
}

TEST(InputScript, LoadsAFileAndNamesOneItCannotRead) {
    // The file goes into the build directory, so the source tree stays untouched.
    const std::filesystem::path path = std::filesystem::path(SHOPRAID_BINARY_DIR) / "input_script_test.json";
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before load opens it.
    std::ofstream(path) << R"({"events": [{"t": 0, "type": "key_down", "key": "escape"}]})";
    std::string error;
    const auto script = InputScript::load(path.string(), error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->events().at(0).event.key, Key::Escape);
    std::filesystem::remove(path);

    // The path was valid a moment ago and has just been removed, so the failure comes from the
    // file system alone. The text in brackets is the system's own wording for a missing file.
    EXPECT_FALSE(InputScript::load(path.string(), error));
    EXPECT_EQ(error, "input script \"" + path.string() + "\": it cannot be read (No such file or directory)");

    // A folder can exist and still not be readable as a script, so it gets a message of its own.
    // The expected text is joined from adjacent literals, which requires the macro to expand to a
    // string literal.
    EXPECT_FALSE(InputScript::load(SHOPRAID_BINARY_DIR, error));
    EXPECT_EQ(error, "input script \"" SHOPRAID_BINARY_DIR "\": it is a folder, not a regular file");
}
