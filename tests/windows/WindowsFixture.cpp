/*
 * Sets up and drives the world that the window tests share: a preference store, the interface
 * system, registered types, the content library and small stat tables. Time moves only through
 * frames of 1/60 s, which run and takeHaptics step, while tap lays out the interface and sends a
 * press and release without a frame.
 */
#include "tests/windows/WindowsFixture.h"

#include "app/GameTypes.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiRect.h"
#include "model/StatId.h"

#include <cctype>

namespace {

game::StatDef stat(game::StatId id, std::vector<game::StatLevelDef> levels) {
    std::string icon = std::string("icon_") + game::StatIdName(id);
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : icon) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return game::StatDef(game::StatIdName(id), id, icon, std::move(levels));
}

}  // namespace

// Each level pairs its value with the price of reaching it, so a first level costs 0 and Capacity
// goes from 3 to 4 for 40.
WindowsFixture::WindowsFixture()
    : defs(game::PlayerDef({stat(game::StatId::Capacity, {{3, 0}, {4, 40}, {5, 90}}),
                            stat(game::StatId::Speed, {{0.09f, 0}, {0.1f, 30}}),
                            stat(game::StatId::Strength, {{1.0f, 0}})})),
      items(std::vector<game::StatId>(game::kAllStatIds.begin(), game::kAllStatIds.end())) {
    world.provide(store.get());
    // The record is shared by the whole process, so entries of an earlier test would otherwise
    // count here.
    engine::Haptics::clearRecorded();
    world.addSystem(ui);
    registerAllTypes(types);
    library = std::make_unique<engine::ContentLibrary>(world, std::string(SHOPRAID_SOURCE_DIR) + "/content", types);
    assets.adopt(defs);
    assets.adopt(items);
    game::DefsFacade::SetInstance(world, defs);
    game::PersistentItems::SetInstance(world, items);
}

WindowsFixture::~WindowsFixture() {
    // Scene objects go while the systems, stat tables and items they may use still exist; those
    // members are destroyed only after this body.
    world.unloadAll();
    world.provide<engine::PreferenceStore>(nullptr);
}

engine::SceneObject& WindowsFixture::instantiate(const std::string& name) {
    return *library->load<engine::Template>(name).instantiate(world, engine::Vec3(0), engine::identityRotation());
}

void WindowsFixture::run(double seconds) {
    // The small margin in the loop absorbs rounding of the summed frame times, which could
    // otherwise add a frame.
    const double end = world.clock().time + seconds;
    while (world.clock().time + 1e-9 < end) frame();
}

bool WindowsFixture::tap(engine::SceneObject& object) {
    // Layout comes first so that the rectangle reflects changes made since the last frame.
    ui.layout();
    const auto* rect = object.getComponent<engine::UiRect>();
    if (!rect || rect->screenRect().size.x <= 0) return false;
    ui.pointerPressed(rect->screenRect().center());
    ui.pointerReleased();
    return true;
}

std::vector<engine::HapticPreset> WindowsFixture::takeHaptics() {
    frame();  // haptics play in the late step of a frame
    std::vector<engine::HapticPreset> presets;
    for (const auto& record : engine::Haptics::recorded()) presets.push_back(record.preset);
    engine::Haptics::clearRecorded();
    return presets;
}
