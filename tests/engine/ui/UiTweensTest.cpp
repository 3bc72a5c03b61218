/*
 * Runs a fade and two colour tweens side by side on the components of one object and checks them
 * halfway and at the end, with time moved on by world frames alone.
 */
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(UiTweens, FadeAndColoursReachTheirEndsInGameTime) {
    World world;
    TweenSystem tweens{world};
    SceneObject& object = world.createObject("panel");
    UiGroup& group = object.addComponent<UiGroup>();
    UiImage& image = object.addComponent<UiImage>();
    UiLabel& label = object.addComponent<UiLabel>();
    tween::fade(group, 0.0f, 0.5f).ease(Ease::Linear);
    tween::color(image, Color{1, 0, 0, 1}, 0.5f);
    tween::textColor(label, Color{0, 0, 1, 1}, 0.5f);
    // Fifteen frames are 0.25 s, half of the fade, so linear alpha is near 0.5. One frame changes
    // it by about 0.033, which the tolerance of 0.05 covers.
    for (int i = 0; i < 15; ++i) world.runFrame(1.0 / 60);
    EXPECT_NEAR(group.alpha(), 0.5f, 0.05f);
    for (int i = 0; i < 15; ++i) world.runFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(image.color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(label.color(), (Color{0, 0, 1, 1}));
}
