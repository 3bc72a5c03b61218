/*
 * Bridges the game to JavaScript for loading and saving a folder. Both directions finish
 * asynchronously: mount() returns without waiting for the files, and the JavaScript side later
 * calls the exported function, which runs the stored callback.
 */
#include "engine/window/browser/BrowserStorage.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

namespace {

// One slot, so a second mount() replaces the callback of the first.
void (*whenReady)() = nullptr;

// EM_JS bodies are JavaScript, which clang-format would rewrite as C++.
// clang-format off
EM_JS(void, mountIndexedDb, (const char* folder), {
    var path = UTF8ToString(folder);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(error) {
        if (error) console.warn('Shop Raid: the browser keeps no storage here (' + error + '); progress is not kept');
        _shopraid_storage_ready();
    });
});

EM_JS(void, saveIndexedDb, (), {
    var state = Module.storageState || (Module.storageState = {busy : false, again : false});
    Module.storageSaves = Module.storageSaves || 0;
    if (state.busy) {
        // Requests made during a save merge: three of them cause one further run.
        state.again = true;
        return;
    }
    state.busy = true;
    var run = function() {
        FS.syncfs(false, function(error) {
            if (error) console.warn('Shop Raid: saving progress failed (' + error + ')');
            if (state.again) {
                state.again = false;
                run();
                return;
            }
            state.busy = false;
            Module.storageSaves++;
        });
    };
    run();
});
// clang-format on

}  // namespace

// C linkage and KEEPALIVE keep the name callable from JavaScript, where it gains a leading
// underscore.
extern "C" EMSCRIPTEN_KEEPALIVE void shopraid_storage_ready() {
    if (whenReady) whenReady();
}

namespace engine {

void BrowserStorage::mount(const std::string& folder, void (*ready)()) {
    whenReady = ready;
    mountIndexedDb(folder.c_str());
}

void BrowserStorage::save() { saveIndexedDb(); }

}  // namespace engine
