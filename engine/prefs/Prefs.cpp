#include "engine/prefs/Prefs.h"

#include "engine/log/Log.h"

namespace engine {

namespace {

PreferenceStore* currentStore = nullptr;
bool warnedAboutStandIn = false;

}  // namespace

PreferenceStore& Prefs::current() {
    if (currentStore) return *currentStore;
    static PreferenceStore standIn;
    if (!warnedAboutStandIn) {
        warnedAboutStandIn = true;
        log::warn("No preference store is set; preferences stay in memory and are not saved");
    }
    return standIn;
}

void Prefs::setCurrent(PreferenceStore* store) {
    currentStore = store;
    warnedAboutStandIn = false;
}

}  // namespace engine
