/*
 * Checks which objects a physics relay reacts to and in what order it tells its subscribers. The
 * fixture puts a relay and a second object in one world, and Touch plays the part of a contact
 * between them. Layer mask and tag must both let the object through before either of the two
 * events is raised.
 */
#include "core/BasePhysicsInteract.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::SceneObject;

namespace {

// A relay driven by hand, as a host call would drive it.
class ProbeRelay : public game::BasePhysicsInteract {
public:
    void Touch(SceneObject& other) { PhysicsInteract(other); }
};

struct FilterCase {
    const char* name;
    std::string relayTag;
    int relayMask;
    std::string otherTag;
    int otherLayer;
    bool passes;
};

class PhysicsInteractTest : public ::testing::Test {
protected:
    // Must stay first: members are initialised in declaration order, and both references below
    // point into this world.
    engine::World world;
    ProbeRelay& relay = world.createObject("zone").addComponent<ProbeRelay>();
    SceneObject& other = world.createObject("other");
};

}  // namespace

TEST_F(PhysicsInteractTest, FiltersByLayerThenTag) {
    // A mask of 1 << 8 admits layer 8 and refuses layer 9, even with a matching tag. An empty tag
    // on either side passes the tag filter; only two different non-empty tags are refused. The
    // last mask is negative as an int, so the filter has to test the bit and not the sign.
    const FilterCase cases[] = {
        {"default filters pass everything", "", game::BasePhysicsInteract::kAllLayers, "Player", 17, true},
        {"layer in mask", "", 1 << 8, "", 8, true},
        {"layer outside mask", "", 1 << 8, "", 9, false},
        {"layer outside mask, tag matching", "Player", 1 << 8, "Player", 9, false},
        {"tag matching", "Player", game::BasePhysicsInteract::kAllLayers, "Player", 0, true},
        {"tag differs", "Player", game::BasePhysicsInteract::kAllLayers, "Salesman", 0, false},
        {"other has no tag", "Player", game::BasePhysicsInteract::kAllLayers, "", 0, true},
        {"top layer with the sign bit", "", static_cast<int>(1u << 31), "", 31, true},
    };
    for (const FilterCase& c : cases) {
        relay.SetTag(c.relayTag);
        relay.SetLayerMask(c.relayMask);
        other.setTag(c.otherTag);
        other.setLayer(c.otherLayer);
        int interacts = 0;
        std::vector<SceneObject*> objects;
        auto a = relay.SubscribeOnInteract([&] { ++interacts; });
        auto b = relay.SubscribeOnInteractObject([&](SceneObject& o) { objects.push_back(&o); });
        relay.Touch(other);
        // The relay is shared by all cases, and these handlers capture locals of this iteration,
        // so they must be gone before the next case touches it.
        a->Dispose();
        b->Dispose();
        EXPECT_EQ(interacts, c.passes ? 1 : 0) << c.name;
        EXPECT_EQ(objects, c.passes ? std::vector<SceneObject*>{&other} : std::vector<SceneObject*>{}) << c.name;
    }
}

TEST_F(PhysicsInteractTest, OnInteractRunsBeforeOnInteractObjectAndDisposingUnsubscribes) {
    std::vector<std::string> order;
    // Subscribed in the opposite order, so only the raise order can put OnInteract first.
    auto objectSubscription =
        relay.SubscribeOnInteractObject([&](SceneObject& o) { order.push_back("object:" + o.name()); });
    auto plainSubscription = relay.SubscribeOnInteract([&] { order.push_back("interact"); });
    relay.Touch(other);
    EXPECT_EQ(order, (std::vector<std::string>{"interact", "object:other"}));

    // Ends only the plain subscription; the next touch therefore adds a single "object:other".
    plainSubscription->Dispose();
    relay.Touch(other);
    EXPECT_EQ(order, (std::vector<std::string>{"interact", "object:other", "object:other"}));
}
