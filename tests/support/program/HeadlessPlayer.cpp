#include "tests/support/program/HeadlessPlayer.h"

#include "app/EventRouting.h"
#include "flow/Constants.h"

#include <filesystem>

HeadlessPlayer::HeadlessPlayer(engine::World& world, engine::input::InputSystem& input)
    : ui(world, ProgramWorld::kScreen), tally(world), autoplayer(world, input, tally), world_(world), input_(input) {
    sprites.loadFolder(std::filesystem::path(SHOPRAID_SOURCE_DIR) / "content" / "sprites");
    ui.setFontMetrics(&fontMetrics);
    ui.setSpriteSizes(&sprites);
    world.addSystem(ui);
    world.addSystem(tally);
    world.addSystem(autoplayer);
    routeInputToUi(input, ui);
}

HeadlessPlayer::~HeadlessPlayer() {
    input_.setEventListener(nullptr);
    world_.removeSystem(autoplayer);
    world_.removeSystem(tally);
    world_.removeSystem(ui);
}

void HeadlessPlayer::startAtLevel(engine::PreferenceStore& store, int index) {
    store.setInt(game::Constants::PreferenceKeyNames::CURRENT_LEVEL_NUMBER, index);
    store.setInt(game::Constants::PreferenceKeyNames::PLAYER_LEVEL, index + 1);
}
