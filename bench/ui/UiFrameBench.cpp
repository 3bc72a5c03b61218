// Cost of the game's interface per frame: a HUD of the joystick (mid-drag), three stat bars with
// icons and labels, and take bars over some of 30 walking characters, each facing the camera and
// following its character. Measured: the widgets' frame updates plus the layout and the draw list
// (World::runFrame with only the input, the widgets and the UiSystem), the layout and draw list on
// their own, and heap allocations per frame.
#include "engine/input/InputFrameSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "flow/Locator.h"
#include "input/InputManager.h"
#include "input/StickWidget.h"
#include "tests/support/AllocationCounter.h"
#include "ui/ProgressBarLookAtCameraWidget.h"
#include "ui/ProgressBarWidget.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace engine;
using engine::input::InputEventType;
using engine::input::InputSystem;

namespace {

// One size serves the input system, the UI system and the camera view, so finger positions, layout
// and projected points share the same 540 by 960 pixels.
constexpr Vec2 kScreen{540, 960};
// Upper bound for the benchmark argument: each world bar takes the character of its own index, so
// a count above 30 would read past the list.
constexpr std::size_t kCharacters = 30;

// Makes a child object with a rect and returns that rect; callers reach its object through
// sceneObject() to hang a picture, a widget or further children on it.
UiRect& element(World& world, SceneObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                Vec2 sizeDelta, Vec2 position = {0, 0}) {
    UiRect& rect = world.createObject(name, &parent).addComponent<UiRect>();
    rect.setAnchors(anchorMin, anchorMax);
    rect.setSizeDelta(sizeDelta);
    rect.setAnchoredPosition(position);
    return rect;
}

// Puts the picture on the rect's own object. None of these pictures is a raycast target, so they
// take no part in finding what the finger touches.
UiImage& image(UiRect& rect, const std::string& sprite, Color color, bool sliced = false) {
    UiImage& picture = rect.sceneObject().addComponent<UiImage>();
    picture.setSprite(sprite);
    picture.setColor(color);
    picture.setRaycastTarget(false);
    if (sliced) picture.setImageType(UiImageType::Sliced);
    return picture;
}

// A rounded bar: back, fill from the left, frame on top.
UiImage& bar(World& world, SceneObject& parent) {
    UiRect& back = element(world, parent, "Back", {0, 0}, {1, 1}, {0, 0});
    image(back, "RoundedBar", {0.1f, 0.12f, 0.2f, 0.75f}, true);
    UiRect& fillRect = element(world, parent, "Fill", {0, 0}, {1, 1}, {-8, -8});
    UiImage& fill = image(fillRect, "RoundedBar", {0.35f, 0.82f, 0.35f, 1}, true);
    fill.setFillMethod(UiFillMethod::HorizontalFromLeft);
    UiRect& frame = element(world, parent, "Frame", {0, 0}, {1, 1}, {0, 0});
    image(frame, "RoundedFrame", {1, 1, 1, 1}, true);
    // Only the fill goes back to the caller, which hands it to a progress widget's SetBar; the
    // other two pictures stay as they are built here.
    return fill;
}

// The scene of one benchmark: input, camera and locator, the HUD and the world bars.
struct Hud {
    explicit Hud(std::size_t worldBarCount) {
        world.provide(&input);
        input.setScreenSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
        world.addSystem(frames);
        world.addSystem(ui);
        // The lambda keeps `this` and reads `view` without a check. The Hud must therefore stay
        // where it was built, and nothing may be projected before `view` is filled below.
        ui.setProjection([this](const Vec3& point) { return view->worldToScreen(point); });

        SceneObject& cameraObject = world.createObject("Camera");
        cameraObject.setPosition({0, 12, -12});
        // From (0, 12, -12) the direction (0, -12, 12) points at the origin, 45 degrees downward,
        // which is the centre of the circle the characters walk.
        cameraObject.setRotation(lookRotation({0, -12, 12}));
        Camera& camera = cameraObject.addComponent<Camera>();
        // Taken once, after the camera is placed. A camera moved later would need a new view here,
        // or the world bars would still be projected from the old one.
        view.emplace(camera.view(kScreen));
        world.createObject("Locator").addComponent<game::Locator>().SetMainCamera(&camera);
        world.createObject("Input").addComponent<game::InputManager>();

        buildStick();
        buildStatBars();
        // All thirty characters exist and walk whatever the bar count is, so the cases of a
        // benchmark differ only in their world bars.
        for (std::size_t i = 0; i < kCharacters; ++i)
            characters.push_back(&world.createObject("Character" + std::to_string(i)));
        for (std::size_t i = 0; i < worldBarCount; ++i) buildWorldBar(*characters[i]);
    }
    // Objects are unloaded while both systems and the view still exist, and the input is withdrawn
    // from the world before the members are destroyed.
    ~Hud() {
        world.unloadAll();
        world.provide<InputSystem>(nullptr);
    }

    void buildStick() {
        SceneObject& canvasObject = world.createObject("StickCanvas");
        canvasObject.addComponent<UiCanvas>().setScaleMode(UiScaleMode::ConstantPixelSize);
        UiRect& base = element(world, canvasObject, "Base", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300});
        UiRect& knob = element(world, base.sceneObject(), "Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {140, 140});
        UiImage& baseImage = image(base, "Disc", {1, 1, 1, 0.35f});
        UiImage& knobImage = image(knob, "Disc", {1, 1, 1, 0.9f});
        // The knob is a child of the base, so this hides both. The widget sits on the canvas
        // object instead, which stays active.
        base.sceneObject().setActive(false);
        canvasObject.addComponent<game::StickWidget>().SetImages(&baseImage, &knobImage);
    }

    void buildStatBars() {
        SceneObject& canvasObject = world.createObject("Hud");
        canvasObject.addComponent<UiCanvas>();
        const char* icons[] = {"icon_capacity", "icon_speed", "icon_strength"};
        for (int i = 0; i < 3; ++i) {
            // Rows are 56 apart and 40 high: their y positions are -40, -96 and -152, which leaves
            // a gap of 16 between neighbours.
            UiRect& row = element(world, canvasObject, "Stat" + std::to_string(i), {0, 1}, {0, 1}, {300, 40},
                                  {180, -40.0f - 56.0f * static_cast<float>(i)});
            UiRect& icon = element(world, row.sceneObject(), "Icon", {0, 0.5f}, {0, 0.5f}, {40, 40}, {-30, 0});
            image(icon, icons[i], {1, 1, 1, 1});
            UiRect& barRect = element(world, row.sceneObject(), "Bar", {0, 0}, {1, 1}, {0, 0});
            game::ProgressBarWidget& widget = barRect.sceneObject().addComponent<game::ProgressBarWidget>();
            widget.SetBar(&bar(world, barRect.sceneObject()));
            statBars.push_back(&widget);
            UiRect& labelRect = element(world, row.sceneObject(), "Level", {1, 0}, {1, 1}, {80, 0}, {50, 0});
            UiLabel& label = labelRect.sceneObject().addComponent<UiLabel>();
            label.setText("Lv " + std::to_string(i + 2));
            label.setFontSize(24);
        }
    }

    // The bar is an object of its own with its own canvas, not a child of the character; the
    // follow point and the offset of 2.2 upward tie the two together.
    void buildWorldBar(SceneObject& character) {
        SceneObject& object = world.createObject("TakeBar");
        UiCanvas& canvas = object.addComponent<UiCanvas>();
        canvas.setRenderMode(UiRenderMode::WorldSpace);
        object.addComponent<UiRect>().setSizeDelta({120, 24});
        auto& widget = object.addComponent<game::ProgressBarLookAtCameraWidget>();
        widget.SetFollowPoint(&character);
        widget.SetOffset({0, 2.2f, 0});
        widget.SetBar(&bar(world, object));
        worldBars.push_back(&widget);
    }

    // Characters walk in circles, every bar fills a little, the finger circles on the screen.
    void frame(int index) {
        const float t = static_cast<float>(index) / 60.0f;
        for (std::size_t i = 0; i < kCharacters; ++i) {
            // Neighbours stand 0.21 radians apart, and 30 * 0.21 = 6.3 is about a full turn, so
            // the characters spread evenly around a circle of radius 8.
            const float angle = t + static_cast<float>(i) * 0.21f;
            characters[i]->setPosition({std::cos(angle) * 8, 0, std::sin(angle) * 8});
        }
        // A bar fills in two seconds and starts over: frame 60 gives 0.5, frame 119 about 0.99 and
        // frame 120 gives 0 again.
        const float progress = std::fmod(t * 0.5f, 1.0f);
        for (game::ProgressBarWidget* widget : statBars) widget->SetProgress(progress);
        for (game::ProgressBarWidget* widget : worldBars) widget->SetProgress(progress);
        // Queued before runFrame so that this frame handles it. The finger stays 150 pixels from
        // (270, 300), the point where the benchmarks press.
        input.push({InputEventType::Move, {270 + 150 * std::cos(t * 3), 300 + 150 * std::sin(t * 3)}});
        world.runFrame(1.0 / 60.0);
    }

    // Declaration order matters: `frames` refers to `input` and `ui` to `world`, so each is built
    // after what it uses and destroyed before it.
    input::InputSystem input;
    World world;
    input::InputFrameSystem frames{input};
    UiSystem ui{world, kScreen};
    std::optional<CameraView> view;
    std::vector<SceneObject*> characters;
    std::vector<game::ProgressBarWidget*> statBars;
    std::vector<game::ProgressBarWidget*> worldBars;
};

// The library may call this several times with growing iteration counts. Each call builds and
// warms a fresh Hud outside the timed loop.
void BM_UiFrame(benchmark::State& state) {
    Hud hud(static_cast<std::size_t>(state.range(0)));
    int index = 0;
    hud.frame(index++);
    // The next frame queues its Move behind this Press, so the drag starts at the centre and is at
    // once pulled out. No release follows, so it lasts through the measurement.
    hud.input.push({InputEventType::Press, {270, 300}});
    for (int i = 0; i < 150; ++i) hud.frame(index++);  // warm: every list and string has its size

    // Read after the warm-up, so that building the scene and growing its lists stay out of the
    // count.
    const std::uint64_t before = allocation_counter::count();
    int frames = 0;
    for (auto _ : state) {
        hud.frame(index++);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocation_counter::count() - before) / frames;
    // Read once after the loop: the size of the last frame's list, not an average.
    state.counters["draw_items"] = static_cast<double>(hud.ui.drawList().size());
}
BENCHMARK(BM_UiFrame)->Arg(0)->Arg(5)->Arg(30)->ArgName("world_bars")->Unit(benchmark::kMicrosecond);

// The layout and the draw list alone (UiSystem::draw) over the same scene, held still mid-drag.
void BM_UiLayoutAndDrawList(benchmark::State& state) {
    Hud hud(static_cast<std::size_t>(state.range(0)));
    int index = 0;
    hud.frame(index++);
    hud.input.push({InputEventType::Press, {270, 300}});
    // The last of these frames has index 150, so t is 2.5 seconds and the progress fmod(1.25, 1) =
    // 0.25.
    for (int i = 0; i < 150; ++i) hud.frame(index++);  // the bars stand at a quarter

    const std::uint64_t before = allocation_counter::count();
    int frames = 0;
    for (auto _ : state) {
        // No frame runs inside this loop, so the characters, the bars and the finger stay where
        // the warm-up left them.
        hud.ui.draw(0);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocation_counter::count() - before) / frames;
    state.counters["draw_items"] = static_cast<double>(hud.ui.drawList().size());
}
BENCHMARK(BM_UiLayoutAndDrawList)->Arg(0)->Arg(5)->Arg(30)->ArgName("world_bars")->Unit(benchmark::kMicrosecond);

}  // namespace

// Defines the program's main, which runs the benchmarks registered above, so it has to stand
// outside the unnamed namespace.
BENCHMARK_MAIN();
