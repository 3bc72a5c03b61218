/*
 * Holds one world with its interface system and builds element trees for tests without any content
 * files. A test makes a canvas as a root object, then hangs elements below it; button builds on
 * image and image builds on rect, so all three place elements by the same rules. Each helper
 * returns the component it added, whose sceneObject() can be the parent of the next element.
 * Presses go in through ui, and the buttons write to one shared list, so a test can check the
 * order of events across several buttons.
 */
#pragma once

#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

#include <string>
#include <vector>

// A world with a UiSystem and helpers that build interface trees in code.
class UiTestScene {
public:
    explicit UiTestScene(engine::Vec2 screen = {540, 960}) : ui(world, screen) {}

    engine::UiCanvas& canvas(const std::string& name, int sortOrder = 0,
                             engine::UiScaleMode mode = engine::UiScaleMode::ConstantPixelSize) {
        engine::UiCanvas& canvas = world.createObject(name).addComponent<engine::UiCanvas>();
        canvas.setSortOrder(sortOrder);
        canvas.setScaleMode(mode);
        return canvas;
    }

    // An element with point anchors at `anchor`, its pivot at `pivot`.
    engine::UiRect& rect(engine::SceneObject& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                         engine::Vec2 anchor = {0, 0}, engine::Vec2 pivot = {0, 0}) {
        engine::UiRect& rect = world.createObject(name, &parent).addComponent<engine::UiRect>();
        // Both anchors get the same point, so the element does not stretch with its parent and the
        // size delta is its whole size.
        rect.setAnchors(anchor, anchor);
        rect.setPivot(pivot);
        rect.setSizeDelta(size);
        rect.setAnchoredPosition(position);
        return rect;
    }

    engine::UiImage& image(engine::SceneObject& parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size) {
        return rect(parent, name, position, size).sceneObject().addComponent<engine::UiImage>();
    }

    // A button with an image, recording its events into `events` as "name.event".
    engine::UiButton& button(engine::SceneObject& parent, const std::string& name, engine::Vec2 position,
                             engine::Vec2 size) {
        engine::SceneObject& object = image(parent, name, position, size).sceneObject();
        engine::UiButton& button = object.addComponent<engine::UiButton>();
        // The handlers take a copy of the name, since the argument may be a temporary, but they
        // hold a pointer to this scene, so it must stay in place while its buttons can still fire.
        button.onClick().add([this, name] { events.push_back(name + ".click"); });
        button.onPointerDown().add([this, name] { events.push_back(name + ".down"); });
        button.onPointerUp().add([this, name] { events.push_back(name + ".up"); });
        button.onPointerExit().add([this, name] { events.push_back(name + ".exit"); });
        return button;
    }

    void tap(engine::Vec2 at) {
        ui.pointerPressed(at);
        ui.pointerReleased();
    }

    engine::World world;
    // Declared after world because the constructor passes world to it; members are built in this
    // order and destroyed in reverse.
    engine::UiSystem ui;
    std::vector<std::string> events;
};
