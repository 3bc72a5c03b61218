#include "engine/scene/ComponentCast.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// An interface a component reaches only through a second base, so its address differs from the
// component's: a remembered cast must carry that offset.
class Named {
public:
    virtual ~Named() = default;
    virtual int number() const = 0;
};

class Plain : public Component {};
class Derived : public Plain {};
class Padded : public Component {
public:
    double padding[4] = {};
};
class WithInterface : public Padded, public Named {
public:
    int number() const override { return 7; }
};

// Every class asked for every target, twice: the first answer is worked out, the second remembered,
// and both must be the library's own.
TEST(ComponentCastTest, AgreesWithDynamicCastForEveryClassAndTargetAlsoWhenRemembered) {
    World world;
    SceneObject& object = world.createObject("Holder");
    std::vector<Component*> components{&object.addComponent<Plain>(), &object.addComponent<Derived>(),
                                       &object.addComponent<Padded>(), &object.addComponent<WithInterface>()};
    for (int pass = 0; pass < 2; ++pass) {
        for (Component* component : components) {
            SCOPED_TRACE(testing::Message() << "pass " << pass << ", class slot " << component->classSlot());
            EXPECT_EQ(componentCast<Plain>(component), dynamic_cast<Plain*>(component));
            EXPECT_EQ(componentCast<Derived>(component), dynamic_cast<Derived*>(component));
            EXPECT_EQ(componentCast<Padded>(component), dynamic_cast<Padded*>(component));
            EXPECT_EQ(componentCast<Named>(component), dynamic_cast<Named*>(component));
            EXPECT_EQ(componentCast<const WithInterface>(static_cast<const Component*>(component)),
                      dynamic_cast<const WithInterface*>(component));
        }
    }
    ASSERT_NE(componentCast<Named>(components[3]), nullptr);
    EXPECT_EQ(componentCast<Named>(components[3])->number(), 7);
    EXPECT_EQ(componentCast<Named>(static_cast<Component*>(nullptr)), nullptr);
}

// Two objects of one class share a slot; objects of other classes never do.
TEST(ComponentCastTest, FindsComponentsThroughSharedClassSlots) {
    World world;
    SceneObject& first = world.createObject("First");
    SceneObject& second = world.createObject("Second");
    Derived& derived = first.addComponent<Derived>();
    WithInterface& both = second.addComponent<WithInterface>();
    Derived& other = second.addComponent<Derived>();
    EXPECT_EQ(derived.classSlot(), other.classSlot());
    EXPECT_NE(derived.classSlot(), both.classSlot());
    EXPECT_EQ(first.getComponent<Plain>(), &derived);
    EXPECT_EQ(first.getComponent<Named>(), nullptr);
    EXPECT_EQ(second.getComponent<Named>(), static_cast<Named*>(&both));
    EXPECT_EQ(second.getComponent<Plain>(), &other);
}

}  // namespace
