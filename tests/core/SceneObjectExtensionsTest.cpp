/*
 * Checks the layer test and the two interface lookups on small hand-built object trees. IsInLayer
 * compares an object's layer number with a bit mask. GetInterface searches one object's
 * components, while GetInterfaceInParent starts at the object and climbs towards the root, also
 * giving the owner of what it found.
 */
#include "core/SceneObjectExtensions.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cstdint>

using game::SceneObjectExtensions;

namespace {

// Not derived from Component, so a lookup has to discover it from the component's dynamic type;
// the virtual destructor makes the type polymorphic.
struct Kickable {
    virtual ~Kickable() = default;
};

class Rack : public engine::Component, public Kickable {};
class Label : public engine::Component {};

struct LayerCase {
    int layer;
    std::uint32_t mask;
    bool inLayer;
};

}  // namespace

TEST(SceneObjectExtensions, IsInLayerTestsTheBitOfTheObjectsLayer) {
    // Layer n matches bit 1 << n. For layer 8 that is 256, while 255 covers just layers 0 to 7.
    // Layer 31 is the top bit, so its mask is built from an unsigned 1.
    const LayerCase cases[] = {
        {8, 256u, true},        {8, 255u, false},          {0, 1u, true},       {0, 0u, false}, {31, 1u << 31, true},
        {5, 0xFFFFFFFFu, true}, {3, (1u << 3) | 1u, true}, {4, 1u << 3, false},
    };
    engine::World world;
    engine::SceneObject& object = world.createObject("thing");
    for (const LayerCase& c : cases) {
        object.setLayer(c.layer);
        EXPECT_EQ(SceneObjectExtensions::IsInLayer(object, c.mask), c.inLayer)
            << "layer " << c.layer << " mask " << c.mask;
    }
}

TEST(SceneObjectExtensions, GetInterfaceReturnsTheFirstImplementingComponent) {
    engine::World world;
    engine::SceneObject& object = world.createObject("rack");
    EXPECT_EQ(SceneObjectExtensions::GetInterface<Kickable>(object), nullptr);
    object.addComponent<Label>();
    auto& first = object.addComponent<Rack>();
    object.addComponent<Rack>();
    EXPECT_EQ(SceneObjectExtensions::GetInterface<Kickable>(object), &first);
    // The object still carries a second Rack, so a lookup may return that one, but no longer the
    // first.
    world.destroy(first);
    EXPECT_NE(SceneObjectExtensions::GetInterface<Kickable>(object), &first)
        << "a component being destroyed is skipped";
}

TEST(SceneObjectExtensions, GetInterfaceInParentFindsTheNearestOwnerUpTheTree) {
    engine::World world;
    engine::SceneObject& root = world.createObject("salesman");
    engine::SceneObject& body = world.createObject("Body", &root);
    engine::SceneObject& leg = world.createObject("Leg", &body);
    engine::SceneObject* owner = nullptr;
    EXPECT_EQ(SceneObjectExtensions::GetInterfaceInParent<Kickable>(leg, &owner), nullptr);
    EXPECT_EQ(owner, nullptr);

    auto& controller = root.addComponent<Rack>();
    EXPECT_EQ(SceneObjectExtensions::GetInterfaceInParent<Kickable>(leg, &owner), &controller);
    EXPECT_EQ(owner, &root);
    // Leg now has two candidates above it, Body and the root. The climb stops at Body, one level
    // up, so both the result and the owner change.
    auto& nearer = body.addComponent<Rack>();
    EXPECT_EQ(SceneObjectExtensions::GetInterfaceInParent<Kickable>(leg, &owner), &nearer);
    EXPECT_EQ(owner, &body);
    // The owner argument can be left out.
    EXPECT_EQ(SceneObjectExtensions::GetInterfaceInParent<Kickable>(root), &controller) << "the object itself first";
}
