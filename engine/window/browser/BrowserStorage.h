#pragma once

#include <string>

namespace engine {

// A folder of the browser's file system kept in the page's IndexedDB (emscripten's IDBFS), so what
// the game writes there survives closing the tab. The folder lives in memory while the game runs:
// mount() fills it from IndexedDB once, save() writes it back. Each save is one IndexedDB transaction
// holding whole files, so two tabs of the game never leave a torn file: the last save wins.
class BrowserStorage {
public:
    // Mounts the folder and loads it; `ready` runs when it is loaded (also when IndexedDB is not
    // there, as in some private windows: then a warning says progress will not be kept).
    static void mount(const std::string& folder, void (*ready)());
    // Writes the folder back. A save asked for while one runs starts again when that one ends. The
    // page's `Module.storageSaves` counts finished saves.
    static void save();
};

}  // namespace engine
