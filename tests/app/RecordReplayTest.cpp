/*
 * Runs the built program with command lines, scripts and recordings written into a scratch folder,
 * then compares the JSON reports it leaves. One test records a scripted headless run and replays
 * it, one replays a handwritten recording, one feeds in malformed recordings, and the last records
 * a windowed run and replays it headless. Replays take their input, seed and frames from the
 * recording given as `--input-script`, so equal reports show that the recording carries the whole
 * run.
 */
#include "tests/support/run/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Six events, a number the first test relies on. The pointer goes 200 pixels to the right, then to
// a point 200 pixels along y from the press. The last event, at 2.2 s, falls inside the 3 second
// run, so all six get recorded.
const char* kDrag = R"({"events": [
    {"t": 0.5, "type": "press", "x": 270, "y": 400},
    {"t": 0.6, "type": "move", "x": 470, "y": 400},
    {"t": 1.5, "type": "move", "x": 270, "y": 600},
    {"t": 2.0, "type": "release"},
    {"t": 2.1, "type": "key_down", "key": "space"},
    {"t": 2.2, "type": "key_up", "key": "space"}]})";

// `command -v` is a shell builtin, which works here because `std::system` hands the line to a
// shell; status 0 means the command was found. The name is pasted in unquoted, so pass plain words
// only.
bool hasCommand(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

TEST(RecordReplay, AHeadlessRecordingReplaysToTheSameReportWhateverTheReplaysOwnFlagsSay) {
    const std::string folder = scratchFolder("record-headless");
    writeText(folder + "/drag.json", kDrag);
    const ProgramRun recorded = ProgramRun::start("--headless --scene sandbox --seconds 3 --seed 7 --prefs " + folder +
                                                  "/prefs.db --input-script " + folder + "/drag.json --record " +
                                                  folder + "/run.json --report " + folder + "/recorded.json");
    ASSERT_EQ(recorded.status, 0) << recorded.output;

    // The recording is checked by itself first: two reports could agree even if it had lost or
    // doubled an event that changes nothing in them.
    const nlohmann::json recording = readJson(folder + "/run.json");
    EXPECT_EQ(recording["events"].size(), 6u) << "every pointer and key event, once";
    EXPECT_EQ(recording["seed"], 7);
    EXPECT_EQ(recording["scene"], "sandbox");

    // A replay's seed and frame count come from the recording, not from the command line.
    const ProgramRun replayed = ProgramRun::start("--headless --seed 99 --input-script " + folder +
                                                  "/run.json --report " + folder + "/replayed.json");
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    const nlohmann::json first = readJson(folder + "/recorded.json");
    const nlohmann::json second = readJson(folder + "/replayed.json");
    ASSERT_TRUE(first.contains("hero"));
    EXPECT_GT(first["hero"]["position"][0].get<double>(), 1.0) << "the drag moved the hero";
    // Comparing the dumped text covers every member left after the machine's figures are taken
    // out, so a new report member that differs between runs of the same input will fail here.
    EXPECT_EQ(withoutMachineFigures(first).dump(), withoutMachineFigures(second).dump());
}

TEST(RecordReplay, AReplayStartsFromTheRecordedStoreAndLeavesTheDefaultStoreAlone) {
    const std::string folder = scratchFolder("record-store");
    // Written by hand, so each expected value can be traced to it: one frames entry of 30 frames
    // at 1/60 s is half a second of play. The command line below gives no store, scene or length,
    // and the gold and level in the report have to come from `prefs`.
    writeText(folder + "/run.json", R"({"seed": 3, "scene": "sandbox", "screen": [540, 960],
        "prefs": {"Gold": {"int": 4321}, "Level": {"int": 6}},
        "frames": [[0.016666666666666666, 30]], "events": []})");
    const ProgramRun run =
        ProgramRun::start("--headless --input-script " + folder + "/run.json --report " + folder + "/report.json");
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json report = readJson(folder + "/report.json");
    EXPECT_EQ(report["gold"], 4321);
    EXPECT_EQ(report["player_level"], 6);
    EXPECT_EQ(report["frames"], 30) << "the recorded frames, no more";
}

TEST(RecordReplay, MalformedReplayMembersAreRefusedWithTheirName) {
    struct Case {
        const char* members;
        const char* message;
    };
    // Each row is the inside of a JSON object with one bad member; the loop adds the braces and an
    // empty `events`. Rows about other members carry a valid empty `frames`, so the complaint is
    // about the member under test.
    const Case cases[] = {
        {R"("frames": [[0.02]])", "frames[0]: expected [seconds, count]"},
        {R"("frames": [[-1, 3]])", "frames[0]: the frame length is not a number of seconds"},
        {R"("frames": [[0.02, 0]])", "frames[0]: the count is not a whole number from 1"},
        {R"("frames": {})", "\"frames\" is not an array"},
        {R"("frames": [], "screen": [8, 960])", "\"screen\" is not [width, height]"},
        {R"("frames": [], "seed": -4)", "\"seed\" is not a whole number"},
        {R"("frames": [], "prefs": {"Gold": {"int": 1.5}})", "prefs[\"Gold\"]: not a 32-bit int"},
        {R"("frames": [], "prefs": {"Gold": 3})", "prefs[\"Gold\"]: expected"},
    };
    const std::string folder = scratchFolder("record-refused");
    for (const Case& c : cases) {
        writeText(folder + "/run.json", std::string("{") + c.members + R"(, "events": []})");
        const ProgramRun run = ProgramRun::start("--headless --input-script " + folder + "/run.json");
        // A refused recording ends with status 2, where a finished run ends with 0. The message is
        // checked as well, so a refusal for some other reason does not pass.
        EXPECT_EQ(run.status, 2) << c.members;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.members << "\n" << run.output;
    }
}

TEST(RecordReplay, AWindowedRunDrivenByRealWindowEventsReplaysHeadlessToTheSameEnd) {
    if (!hasCommand("xvfb-run") || !hasCommand("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
    const std::string folder = scratchFolder("record-window");
    const std::string driver = std::string(SHOPRAID_SOURCE_DIR) + "/tests/app/drive_window.sh";
    const std::string program = std::string(SHOPRAID_BINARY_DIR) + "/app/shopraid";
    // Through the drawing tests' wrapper: its own display, and the display stack's leaks suppressed.
    const std::string display = std::string(SHOPRAID_SOURCE_DIR) + "/tests/engine/render/gl/with-xvfb ";
    // The wrapper runs the driver, which gets the program and its flags as arguments; the space
    // ending `display` keeps the first two apart.
    const std::string command = display + driver + " " + program + " --scene sandbox --seconds 5 --seed 11 --prefs " +
                                folder + "/prefs.db --record " + folder + "/run.json --report " + folder +
                                "/window.json 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const nlohmann::json recording = readJson(folder + "/run.json");
    // Without these two flags a window that received no input would pass: an idle run replays to
    // the same idle end.
    bool pressed = false;
    bool keyed = false;
    for (const auto& event : recording["events"]) {
        pressed = pressed || event["type"] == "press";
        keyed = keyed || event["type"] == "key_down";
    }
    EXPECT_TRUE(pressed && keyed) << recording["events"].dump();

    const ProgramRun replayed =
        ProgramRun::start("--headless --input-script " + folder + "/run.json --report " + folder + "/replayed.json");
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    nlohmann::json window = withoutMachineFigures(readJson(folder + "/window.json"));
    nlohmann::json headless = withoutMachineFigures(readJson(folder + "/replayed.json"));
    // The window's own host notes (no vsync under Xvfb) are warnings a headless run never logs.
    window.erase("log_warnings");
    // Erased from both reports, since a member present in only one would make the dumps differ.
    headless.erase("log_warnings");
    EXPECT_EQ(window.dump(), headless.dump());
}
