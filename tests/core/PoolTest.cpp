/*
 * Checks how the pool hands out, takes back and reuses copies of a template. Pool::Instance gives
 * the world's pool, Get returns an idle copy or builds a new one, and PoolItem::Release puts a
 * copy back in the idle queue of its template. RestartProbe sits on the copies and records the
 * restarts, which tells a reused copy (1 restart) from a new one (0). Error cases are checked
 * through captured log lines, because the pool reports them there and carries on.
 */
#include "core/Pool.h"
#include "core/PoolItem.h"
#include "engine/log/Log.h"
#include "engine/scene/CodeTemplate.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::SceneObject;
using engine::Vec3;

namespace {

// Counts the restarts of its PoolItem and whether the object was already active at each one.
class RestartProbe : public engine::Component {
public:
    // The PoolItem must already be on the object when this hook runs, since the lookup result is
    // used without a null check.
    void onCreate() override {
        item = sceneObject().getComponent<game::PoolItem>();
        _trash = item->SubscribeOnRestart([this] {
            ++restarts;
            activeAtRestart = sceneObject().activeInHierarchy();
        });
    }
    // The restart callback holds this probe's address, so it is unhooked before the probe goes
    // away.
    void onDestroy() override { _trash->Dispose(); }

    game::PoolItem* item = nullptr;
    int restarts = 0;
    // Keeps the value seen at the latest restart; it stays false if there was none, so read it
    // together with `restarts`.
    bool activeAtRestart = false;

private:
    game::DisposablePtr _trash;
};

class PoolTest : public ::testing::Test {
protected:
    engine::World world;
    // Copies need a PoolItem for Release and for the probe's lookup. The template's instanceId()
    // is the key under which its idle copies are counted.
    engine::CodeTemplate burst{"Burst", [](SceneObject& root) {
                                   root.addComponent<game::PoolItem>();
                                   root.addComponent<RestartProbe>();
                               }};
};

// Dereferences the lookup unchecked, so pass only copies of `burst`; other templates here carry no
// probe.
RestartProbe& probeOf(SceneObject* object) { return *object->getComponent<RestartProbe>(); }

}  // namespace

TEST_F(PoolTest, InstanceMakesTheMainPoolOnceAndAgainAfterItIsGone) {
    // A decoy with the pool's own object name and component: a search by either would return it
    // instead of a new pool.
    auto& handMade = world.createObject(game::Pool::kPoolObjectName).addComponent<game::Pool>();
    game::Pool* pool = game::Pool::Instance(world);
    ASSERT_NE(pool, nullptr);
    EXPECT_NE(pool, &handMade) << "the pool is never looked up in the scene";
    EXPECT_EQ(game::Pool::Instance(world), pool);
    EXPECT_EQ(game::Pool::PoolObject(world), &pool->sceneObject());
    EXPECT_EQ(pool->sceneObject().name(), "###_MAIN_POOL_###");

    // The next call must notice that its pool has died. The new pointer is not compared with the
    // old one, because the freed address may be used again.
    world.destroyImmediate(pool->sceneObject());
    game::Pool* next = game::Pool::Instance(world);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(game::Pool::PoolObject(world), &next->sceneObject());
    EXPECT_EQ(next->sceneObject().name(), "###_MAIN_POOL_###");
}

TEST_F(PoolTest, NewCopiesSpawnUnderThePoolAndReleasedOnesComeBackInReleaseOrder) {
    game::Pool& pool = *game::Pool::Instance(world);
    SceneObject* a = pool.Get(burst, Vec3(1, 0, 0));
    SceneObject* b = pool.Get(burst, Vec3(2, 0, 0));
    ASSERT_NE(a, b);
    for (SceneObject* copy : {a, b}) {
        EXPECT_EQ(copy->parent(), &pool.sceneObject());
        EXPECT_TRUE(copy->activeInHierarchy());
        EXPECT_EQ(copy->localScale(), Vec3(1));
        EXPECT_EQ(copy->rotation(), engine::identityRotation());
        EXPECT_EQ(probeOf(copy).restarts, 0) << "a new copy raises no restart";
        EXPECT_EQ(probeOf(copy).item->Id(), burst.instanceId());
    }
    EXPECT_EQ(a->position(), Vec3(1, 0, 0));
    EXPECT_EQ(b->position(), Vec3(2, 0, 0));

    const engine::Quat turned = engine::fromEuler(Vec3(0, 90, 0));
    b->setRotation(turned);
    b->setLocalScale(Vec3(3));
    // Released in the order b, a, the reverse of their creation. The queue is then [b, a], so the
    // next two Get calls must return b and then a; a stack would swap them.
    b->getComponent<game::PoolItem>()->Release();
    a->getComponent<game::PoolItem>()->Release();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(pool.IdleCount(burst.instanceId()), 2u);

    SceneObject* first = pool.Get(burst, Vec3(5, 0, 5));
    SceneObject* second = pool.Get(burst, Vec3(6, 0, 6));
    EXPECT_EQ(first, b);
    EXPECT_EQ(second, a);
    EXPECT_EQ(b->position(), Vec3(5, 0, 5));
    EXPECT_EQ(a->position(), Vec3(6, 0, 6));
    // Reuse resets the scale from 3 to 1 but leaves the rotation alone, so a caller that needs a
    // certain rotation has to set it after Get.
    EXPECT_EQ(b->localScale(), Vec3(1));
    // q and -q are the same rotation, hence the absolute value; a dot product near 1 means equal
    // within rounding.
    EXPECT_GT(std::abs(glm::dot(b->rotation(), turned)), 0.99999f) << "a reused object keeps its rotation";
    EXPECT_EQ(b->parent(), &pool.sceneObject());
    EXPECT_EQ(probeOf(b).restarts, 1);
    EXPECT_TRUE(probeOf(b).activeAtRestart) << "OnRestart comes after the reactivation";
    EXPECT_EQ(pool.IdleCount(burst.instanceId()), 0u);
}

TEST_F(PoolTest, EachTemplateHasItsOwnQueue) {
    engine::CodeTemplate spark("Spark", [](SceneObject& root) { root.addComponent<game::PoolItem>(); });
    game::Pool& pool = *game::Pool::Instance(world);
    SceneObject* fromBurst = pool.Get(burst, Vec3(0));
    fromBurst->getComponent<game::PoolItem>()->Release();

    SceneObject* fromSpark = pool.Get(spark, Vec3(0));
    // An idle burst copy is waiting at this moment, yet the request for a spark must build a new
    // object and leave that copy in its queue.
    EXPECT_NE(fromSpark, fromBurst);
    EXPECT_EQ(pool.IdleCount(burst.instanceId()), 1u);
    EXPECT_EQ(pool.Get(burst, Vec3(0)), fromBurst);
}

TEST_F(PoolTest, ReleaseRaisesOnReleaseBeforeTheObjectGoesIdle) {
    game::Pool& pool = *game::Pool::Instance(world);
    SceneObject* copy = pool.Get(burst, Vec3(0));
    auto* item = copy->getComponent<game::PoolItem>();
    bool activeAtRelease = false;
    // The result is held in a local so that the subscription lasts through the Release below.
    auto subscription = item->SubscribeOnRelease([&] { activeAtRelease = copy->activeSelf(); });
    item->Release();
    EXPECT_TRUE(activeAtRelease);
    EXPECT_FALSE(copy->activeSelf());
}

TEST_F(PoolTest, MisuseIsLoggedAndSkipped) {
    engine::log::Capture capture;
    game::Pool& pool = *game::Pool::Instance(world);

    SceneObject* copy = pool.Get(burst, Vec3(0));
    auto* item = copy->getComponent<game::PoolItem>();
    item->Release();
    // The second Release must not queue the copy again: with two entries, two later Get calls
    // would hand the same object to two users.
    item->Release();
    EXPECT_TRUE(capture.contains(engine::log::Level::Error, "is already idle in the pool"));
    EXPECT_EQ(pool.IdleCount(burst.instanceId()), 1u);

    // A template without a PoolItem still yields an object, though an error is logged: there is no
    // item through which it could be released.
    engine::CodeTemplate bare("Bare", [](SceneObject&) {});
    SceneObject* bareCopy = pool.Get(bare, Vec3(0));
    ASSERT_NE(bareCopy, nullptr);
    EXPECT_TRUE(capture.contains(engine::log::Level::Error, "template 'Bare' has no PoolItem"));

    // This item was made directly and not by Get, so it belongs to no pool. Release logs that and
    // leaves the object active.
    auto& loose = world.createObject("loose").addComponent<game::PoolItem>();
    loose.Release();
    EXPECT_TRUE(capture.contains(engine::log::Level::Error, "'loose' has no pool to return to"));
    EXPECT_TRUE(loose.sceneObject().activeSelf());
}

TEST_F(PoolTest, IdleObjectsDestroyedWithTheirSceneAreSkipped) {
    game::Pool& pool = *game::Pool::Instance(world);
    SceneObject* copy = pool.Get(burst, Vec3(0));
    copy->getComponent<game::PoolItem>()->Release();
    // The copy dies while its entry is still queued. Get must pass over the dead entry and build a
    // fresh copy, which shows as 0 restarts.
    world.destroyImmediate(*copy);
    SceneObject* fresh = pool.Get(burst, Vec3(0));
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeInHierarchy());
    EXPECT_EQ(probeOf(fresh).restarts, 0);
}
