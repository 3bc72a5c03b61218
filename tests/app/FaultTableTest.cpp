/*
 * Runs the program once for each bad input in a table and checks its exit status, its message and
 * that it left the files alone. A row's function prepares the fault inside the row's own folder
 * and returns extra arguments. The test adds a working store and an old report, takes a snapshot
 * of the folder, runs the program and compares a second snapshot with the first. The helpers above
 * the table make the faults: an edited copy of the content, an input script or a replaced store.
 */
#include "tests/support/run/ProgramRun.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// One hostile or careless input: what the row puts in its folder, the arguments it adds, and what
// the program must answer. Every row also points the program at a store and an old report.
struct Fault {
    const char* name;
    // Called before the first snapshot, so whatever it creates counts as the state the program
    // must preserve. The returned text is appended directly to the command line and needs its own
    // leading blank.
    std::function<std::string(const std::string& folder)> make;  // returns the extra arguments
    int status;
    // A part of the expected output, not the whole of it.
    const char* message;
};

// Opened as binary so that the snapshots compare exact bytes. A file that cannot be opened gives
// an empty string.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every entry below the folder: the bytes of regular files, the kind of anything else.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        // Links are tested first because the regular-file test follows a link and would report its
        // target.
        if (entry.is_symlink()) {
            files[name] = "link";
        } else if (entry.is_regular_file()) {
            files[name] = readAll(entry.path());
        } else {
            // A FIFO is recorded by kind alone; opening it to read its bytes would wait for a
            // writer.
            files[name] = entry.is_directory() ? "folder" : "special";
        }
    }
    return files;
}

// A copy of the game's content with one file's text changed: `from` replaced by `to`.
std::string editedContent(const std::string& folder, const std::string& file, const std::string& from,
                          const std::string& to) {
    // The copy lies in the row's folder, so the snapshots also cover the content, and the real
    // content folder is never edited.
    const std::string content = folder + "/content";
    fs::copy(SHOPRAID_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    std::string text = readAll(content + "/" + file);
    // Only the first match is replaced, so `from` must be long enough to pick out the right place
    // in the file.
    const std::size_t at = text.find(from);
    // Not fatal, so a text that is no longer found is reported by name and the run goes on with
    // the content unedited.
    EXPECT_NE(at, std::string::npos) << file << " has no " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    writeText(content + "/" + file, text);
    return " --content " + content;
}

std::string script(const std::string& folder, const std::string& text) {
    writeText(folder + "/script.json", text);
    return " --input-script " + folder + "/script.json";
}

// Removes the good store that the test copied in and lets `make` put something else at the same
// path. The program gets that path anyway, so no extra arguments are returned.
std::string replacedStore(const std::string& folder, const std::function<void(const std::string&)>& make) {
    fs::remove(folder + "/prefs.db");
    make(folder + "/prefs.db");
    return "";
}

const std::string kHipsBody = R"({"type": "RigidBody", "mass": 4, "sleepingAllowed": false})";

// A report to /dev/full expects status 1, because that device opens normally and fails on writing;
// the other rows expect 2. The screen width in the last row is 2^32 + 540, which would pass as 540
// if it were cut to 32 bits.
const Fault kFaults[] = {
    {"a text file as the store",
     [](const std::string& f) { return replacedStore(f, [](const std::string& p) { writeText(p, "my notes\n"); }); }, 2,
     "not an SQLite database"},
    {"another program's database as the store",
     [](const std::string& f) {
         return replacedStore(f, [](const std::string& p) {
             // The sqlite3 command builds a valid database that holds a table of some other
             // program, so the file format alone gives no reason to refuse it.
             std::system(("sqlite3 " + p + " 'CREATE TABLE scores (x); INSERT INTO scores VALUES (1)'").c_str());
         });
     },
     2, "another program"},
    {"a FIFO as the store",
     [](const std::string& f) { return replacedStore(f, [](const std::string& p) { mkfifo(p.c_str(), 0600); }); }, 2,
     "it is a FIFO"},
    {"a folder as the store",
     [](const std::string& f) { return replacedStore(f, [](const std::string& p) { fs::create_directory(p); }); }, 2,
     "it is a folder"},
    {"the report over the store", [](const std::string& f) { return " --report " + f + "/prefs.db"; }, 2,
     "names the preference store"},
    {"the input script is the store", [](const std::string& f) { return " --input-script " + f + "/prefs.db"; }, 2,
     "names the preference store"},
    {"a report in a folder that cannot be made",
     [](const std::string& f) {
         // With a regular file in the place of a parent folder, the folders for the report cannot
         // be created.
         std::ofstream(f + "/plain") << "a file, not a folder";
         return " --report " + f + "/plain/none/r.json";
     },
     2, "cannot be written"},
    {"a report to a full device", [](const std::string&) { return std::string(" --report /dev/full"); }, 1,
     "cannot write the report to '/dev/full'"},
    {"a number beyond a double in content",
     [](const std::string& f) {
         // The largest double is about 1.8e308, so the JSON parser itself reports this number.
         return editedContent(f, "templates/characters/Ragdoll.json", "\"mass\": 4", "\"mass\": 1e400");
     },
     2, "number overflow parsing '1e400'"},
    {"a position beyond a float in content",
     [](const std::string& f) {
         // 1e39 fits a double but not a float, whose largest value is about 3.4e38. The parser
         // accepts it and the failure comes on conversion.
         return editedContent(f, "scenes/sandbox.json", "\"position\": [0, 9", "\"position\": [1e39, 9");
     },
     2, "beyond the range of a float"},
    {"a mass no simulation can run",
     [](const std::string& f) {
         // The mass is still above zero, so a test for a positive number would accept it; the
         // lower limit of 0.001 is what refuses it.
         return editedContent(f, "templates/characters/Ragdoll.json", "\"mass\": 4", "\"mass\": 1e-45");
     },
     2, "field \"mass\": expected a number from 0.001 to 100000"},
    {"a collider of 1e11 metres",
     [](const std::string& f) {
         // The added "x" takes over the number that followed "radius", which keeps the edited file
         // valid JSON.
         return editedContent(f, "templates/characters/Ragdoll.json", "\"radius\": ", "\"radius\": 1e11, \"x\": ");
     },
     2, "expected a number from 0.001 to 10000, got 1e+11"},
    {"a negative key time",
     [](const std::string& f) { return editedContent(f, "animations/Idle.json", "\"time\": 0", "\"time\": -1"); }, 2,
     "field \"_tracks[0].keys[0].time\": expected a number from 0"},
    {"a required reference set to null",
     [](const std::string& f) {
         // Here the field is present but null; the next rows leave the field out. Both must be
         // reported as required.
         return editedContent(f, "templates/characters/Hero.json", "\"_animator\": \"Rig\"", "\"_animator\": null");
     },
     2, "field \"_heroPhysicsAnimator._animator\": is required"},
    {"a hero without his grab zone",
     [](const std::string& f) {
         return editedContent(f, "templates/characters/Hero.json", "\"_grabTrigger\": \"Body/Hips/GrabZone\",", "");
     },
     2, "field \"_grabberModule._grabTrigger\": is required"},
    {"a level manager with nowhere to put the level",
     [](const std::string& f) {
         return editedContent(f, "scenes/main.json", "\"_levelParent\": \"Level Holder\", ", "");
     },
     2, "component \"TemplateBasedLevelManager\", field \"_levelParent\": is required"},
    {"a guard whose blow has no centre",
     [](const std::string& f) {
         return editedContent(f, "templates/characters/Security.json", "\"_hitCenter\": \"Body/Spine1/HitCenter\"",
                              "\"_hitCenter\": null");
     },
     2, "field \"StateChaseToHero._hitCenter\": is required"},
    {"JSON nested 100,000 deep in content",
     [](const std::string& f) {
         // The brackets are balanced, so the text is well-formed JSON and only its depth of
         // 100,000 is at fault, against a limit of 256.
         return editedContent(f, "scenes/sandbox.json", "\"objects\": [",
                              "\"deep\": " + std::string(100000, '[') + std::string(100000, ']') + ", \"objects\": [");
     },
     2, "nests deeper than 256 levels"},
    {"a data asset the game loads by name deleted",
     [](const std::string& f) {
         // Only the copy and its argument are wanted here; the fault is the removal that follows.
         std::string extra = editedContent(f, "assets/DefsFacade.json", "", "");
         fs::remove(f + "/content/assets/DefsFacade.json");
         return extra;
     },
     2, "assets/DefsFacade.json: missing; the game loads the DefsFacade \"assets/DefsFacade\" by name"},
    {"a stat defined twice",
     [](const std::string& f) {
         // Renaming the second stat gives it the name of the one before it, and the message points
         // to the later of the two, index 1.
         return editedContent(f, "assets/DefsFacade.json", "\"_id\": \"Speed\"", "\"_id\": \"Capacity\"");
     },
     2, "field \"_player._stats[1]._id\": \"Capacity\" is defined twice"},
    {"a stat's progress listed twice",
     [](const std::string& f) {
         return editedContent(f, "assets/PersistentItems.json", "\"Id\": \"Speed\"", "\"Id\": \"Capacity\"");
     },
     2, "field \"_progress[1].Id\": \"Capacity\" is listed twice"},
    {"animation keys out of order",
     [](const std::string& f) { return editedContent(f, "animations/Idle.json", "\"time\": 1.5", "\"time\": 4.9"); }, 2,
     "does not come after key"},
    {"a joint with two tracks",
     [](const std::string& f) {
         // The track of Spine1 is renamed to Head, which already has a track of its own.
         return editedContent(f, "animations/Idle.json", "\"joint\": \"Spine1\"", "\"joint\": \"Head\"");
     },
     2, "joint \"Head\" has more than one track"},
    {"an animation graph without motions",
     [](const std::string& f) {
         // Both motions are cut out, blanks and line break included, so the list stays valid JSON
         // but is empty. The text must match the file's layout exactly.
         return editedContent(f, "animations/CharacterLocomotion.json",
                              "{ \"name\": \"Idle\", \"clip\": \"animations/Idle\", \"threshold\": 0 },\n    "
                              "{ \"name\": \"Walk\", \"clip\": \"animations/Walk\", \"threshold\": 1 }",
                              "");
     },
     2, "_motions is empty"},
    {"a FIFO as the input script",
     [](const std::string& f) {
         // Nothing writes to this FIFO, so a plain open for reading would wait forever. The
         // program has to find out the file's kind before it opens it.
         mkfifo((f + "/script.fifo").c_str(), 0600);
         return " --input-script " + f + "/script.fifo";
     },
     2, "it is a FIFO, not a regular file"},
    {"a device as the input script", [](const std::string&) { return std::string(" --input-script /dev/zero"); }, 2,
     "it is a device, not a regular file"},
    {"a number beyond a double in an input script",
     [](const std::string& f) { return script(f, R"({"events": [{"t": 1e400, "type": "release"}]})"); }, 2,
     "number overflow parsing '1e400'"},
    {"a coordinate beyond a float in an input script",
     [](const std::string& f) { return script(f, R"({"events": [{"t": 0, "type": "press", "x": 1e39, "y": 1}]})"); }, 2,
     "\"x\" is beyond the range of a float"},
    {"a hex number of seconds", [](const std::string&) { return std::string(" --seconds 0x10"); }, 2,
     "--seconds: expected"},
    {"a screen width that wraps", [](const std::string&) { return std::string(" --screen 4294967836x960"); }, 2,
     "--screen: expected"},
};

}  // namespace

TEST(FaultTable, EachFaultEndsWithItsStatusAndMessageAndTouchesNoFile) {
    const std::string base = scratchFolder("fault-table");
    // The game's own store, as a short run leaves it.
    const std::string store = base + "/store.db";
    // If this run fails, there is no store to copy and the rows would prove nothing, so the test
    // stops here.
    ASSERT_EQ(ProgramRun::start("--headless --frames 2 --prefs " + store).status, 0);
    int row = 0;
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        // Numbered folders keep the rows apart, so one row's files cannot affect the next.
        const std::string folder = base + "/" + std::to_string(row++);
        fs::create_directories(folder);
        // Starting from a working store and an old report means that the row's own change is the
        // only thing wrong.
        fs::copy_file(store, folder + "/prefs.db");
        writeText(folder + "/report.json", "{\"old\": true}\n");
        const std::string extra = fault.make(folder);
        const std::map<std::string, std::string> before = snapshot(folder);

        // A row that is about the report brings its own --report, so the usual one is left out to
        // keep the option from appearing twice.
        const std::string report =
            extra.find("--report") == std::string::npos ? " --report " + folder + "/report.json" : "";
        const ProgramRun run =
            ProgramRun::start(fmt::format("--headless --frames 5 --prefs {}/prefs.db{}{}", folder, report, extra));
        EXPECT_EQ(run.status, fault.status) << run.output;
        EXPECT_NE(run.output.find(fault.message), std::string::npos) << run.output;
        // Comparing the two maps catches a changed, deleted or newly created file alike, such as
        // an old report overwritten by a run that failed.
        EXPECT_EQ(snapshot(folder), before);
    }
}
