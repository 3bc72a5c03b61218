// The program in the browser. The page turns its URL parameters into the command line; main() parses
// it as on the desktop, loads the saved folder from IndexedDB, then the run goes on one animation frame
// at a time (headless runs take as many fixed frames as fit in a slice of each). The page hears of the
// first drawn frame and of the end of the run through Module.onFirstFrame and Module.onRunEnded.
#include "app/Options.h"
#include "app/Program.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/window/browser/BrowserStorage.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <sys/stat.h>

#include <cstdlib>
#include <memory>

namespace {

// The store's default place is under $XDG_DATA_HOME, as on the desktop, so the game owns the file
// (a damaged one is recovered, not refused) and a replay keeps its store in memory.
constexpr const char* kSaveFolder = "/save";
// A headless run hands the page back its turn after this many milliseconds of frames.
constexpr double kHeadlessSliceMs = 12;

Options options;
bool headless = false;
std::unique_ptr<Program> program;
bool drewFirstFrame = false;

EM_JS(void, tellPageFirstFrame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, tellPageRunEnded, (int status), {
    if (Module.onRunEnded) Module.onRunEnded(status);
});

void end(int status) {
    program.reset();
    tellPageRunEnded(status);
}

EM_BOOL onAnimationFrame(double, void*) {
    bool goOn = true;
    if (headless) {
        const double sliceEnd = emscripten_get_now() + kHeadlessSliceMs;
        do {
            goOn = program->frame();
        } while (goOn && emscripten_get_now() < sliceEnd);
    } else {
        goOn = program->frame();
    }
    if (!drewFirstFrame) {
        drewFirstFrame = true;
        tellPageFirstFrame();
    }
    if (goOn) return EM_TRUE;
    end(program->finish());
    return EM_FALSE;
}

// A phone closes hidden tabs without warning, so leaving the page commits, as closing the window does.
EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden && program) program->preferences().commit();
    return EM_FALSE;
}

void startRun() {
    program = std::make_unique<Program>(std::move(options));
    if (const std::optional<int> status = program->start()) {
        end(*status);
        return;
    }
    program->preferences().setCommitListener(engine::BrowserStorage::save);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    // emscripten starts with a mask of 0777, which would leave every file the game writes unreadable;
    // this is the mask a shell gives a desktop run.
    ::umask(022);
    if (const std::optional<int> status = parseOptions(argc, argv, options)) {
        tellPageRunEnded(*status);
        return *status;
    }
    headless = options.headless;
    setenv("XDG_DATA_HOME", kSaveFolder, 1);
    engine::BrowserStorage::mount(kSaveFolder, startRun);
    return 0;
}
