#pragma once

#include "engine/prefs/PreferenceStore.h"

namespace engine {

// The store the game reads and writes as a global service. The app sets it at start and clears it
// before the store dies; until then an in-memory store stands in, with one warning.
class Prefs {
public:
    static PreferenceStore& current();
    // The store stays owned by the caller; nullptr goes back to the in-memory stand-in.
    static void setCurrent(PreferenceStore* store);
};

}  // namespace engine
