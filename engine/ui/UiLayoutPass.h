#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiHitTarget.h"
#include "engine/ui/UiSpriteNames.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {

class SceneObject;
class UiButton;
class UiCanvas;
class UiDrawList;
class UiFontMetrics;
class UiImage;
class UiLabel;
class World;

// One walk over the enabled root canvases of a world, back to front: lays every element out,
// collects the rectangles that catch the pointer and, when given a draw list, the quads and text.
class UiLayoutPass {
public:
    using Projection = std::function<std::optional<Vec2>(const Vec3& world)>;

    struct Input {
        World* world = nullptr;
        Vec2 screen{0, 0};
        const Projection* projection = nullptr;  // null or empty: world-space canvases are skipped
        const UiFontMetrics* font = nullptr;
        UiSpriteNames* spriteNames = nullptr;  // resolves the images' sprites into ids
    };

    // Replaces `targets` (and the contents of `drawList` when not null).
    void run(const Input& input, std::vector<UiHitTarget>& targets, UiDrawList* drawList);

private:
    struct Inherited {
        float alpha = 1;
        bool interactable = true;
        bool blocksPointer = true;
        Handle<UiButton> button;
    };

    void collectRoots(World& world);
    std::optional<UiFrame> rootFrame(UiCanvas& canvas) const;
    void visit(SceneObject& object, const UiFrame& parent, Inherited inherited);
    void visitContent(SceneObject& object, const UiFrame& frame, Inherited inherited);
    void addImage(const UiImage& image, const UiScreenRect& rect, const Inherited& inherited);
    void addLabel(const UiLabel& label, const UiFrame& frame, const UiScreenRect& rect, const Inherited& inherited);

    Input input_;
    std::vector<UiHitTarget>* targets_ = nullptr;
    UiDrawList* drawList_ = nullptr;
    std::vector<UiCanvas*> roots_;  // valid during one run only
};

}  // namespace engine
