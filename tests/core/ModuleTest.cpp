#include "core/Module.h"

#include <gtest/gtest.h>

namespace {

struct Controller {
    int frames = 0;
};

// Counts frames on its owner once bound; before Init it has no owner to count on.
class FrameCounterModule : public game::Module<Controller> {
public:
    void FrameUpdate() override {
        Module::FrameUpdate();
        if (Target != nullptr) {
            ++Target->frames;
        }
    }
    Controller* owner() const { return Target; }
};

}  // namespace

TEST(Module, TargetIsEmptyUntilInit) {
    Controller controller;
    FrameCounterModule module;
    game::Module<Controller>& base = module;
    EXPECT_EQ(module.owner(), nullptr);
    base.FrameUpdate();
    base.StepUpdate();
    base.DestroyModule();
    EXPECT_EQ(module.owner(), nullptr);
    base.Init(&controller);
    EXPECT_EQ(module.owner(), &controller);
    base.FrameUpdate();
    base.FrameUpdate();
    EXPECT_EQ(controller.frames, 2);
}
