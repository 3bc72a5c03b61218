#pragma once

#include "app/LevelTally.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/uidraw/GlyphFontMetrics.h"
#include "engine/uidraw/SpriteLibrary.h"
#include "tests/support/program/ProgramWorld.h"

// The built-in player on a headless world, as the program adds it after physics and tweens: the
// interface on the program's screen with the content's sprites, the level tally and the autoplayer,
// with input routed to the interface. Taken away again when it goes.
class HeadlessPlayer {
public:
    HeadlessPlayer(engine::World& world, engine::input::InputSystem& input);
    ~HeadlessPlayer();
    HeadlessPlayer(const HeadlessPlayer&) = delete;
    HeadlessPlayer& operator=(const HeadlessPlayer&) = delete;

    // Makes the store start the game at level `index` (0 the first), with the player level it reaches.
    static void startAtLevel(engine::PreferenceStore& store, int index);

    engine::GlyphFontMetrics fontMetrics;
    engine::SpriteLibrary sprites;
    engine::UiSystem ui;
    LevelTally tally;
    Autoplayer autoplayer;

private:
    engine::World& world_;
    engine::input::InputSystem& input_;
};
