#pragma once

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class World;

// The preference store a World's game reads and writes. The program provides its store to the world
// (World::provide) and withdraws it before the store goes; until then an in-memory store of the
// world's own stands in, with one warning.
class Prefs {
public:
    static PreferenceStore& of(World& world);
};

}  // namespace engine
