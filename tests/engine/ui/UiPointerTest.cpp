/*
 * Checks which element a pointer position hits and which events a button gets from press, move and
 * release. A press is tied to the button found under it: that button gets down, then exit if the
 * pointer leaves, then up, and last a click if the release is over it again. The tests read the
 * events back as "Name.event" strings that the scene collects in order. Others switch groups,
 * canvases, objects and sort orders to separate catching the pointer from reacting to it.
 */
#include "UiTestScene.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;

namespace {

using Events = std::vector<std::string>;

// A 540x960 screen with a button "Play" covering (100..300, 100..200).
class UiPointerTest : public ::testing::Test {
protected:
    // The scene has to be declared before the canvas and the canvas before the button, because
    // members are initialised in that order and each one is made from the one before.
    UiPointerTest()
        : root(scene.canvas("Window")), play(scene.button(root.sceneObject(), "Play", {100, 100}, {200, 100})) {}

    UiTestScene scene;
    UiCanvas& root;
    UiButton& play;
};

TEST_F(UiPointerTest, ClickInsideRaisesDownUpClickAndOutsideRaisesNothing) {
    struct Case {
        const char* name;
        Vec2 press;
        Events expected;
    };
    // The lower and left edges belong to the rect, the upper and right ones do not: (100, 100)
    // hits and (300, 200) misses. Two elements that share an edge are thus never both hit on it.
    const Case cases[] = {
        {"centre", {200, 150}, {"Play.down", "Play.up", "Play.click"}},
        {"lower left corner belongs to it", {100, 100}, {"Play.down", "Play.up", "Play.click"}},
        {"upper right edge does not", {300, 200}, {}},
        {"left of it", {99, 150}, {}},
        {"above it", {200, 201}, {}},
    };
    for (const Case& c : cases) {
        scene.events.clear();
        scene.tap(c.press);
        EXPECT_EQ(scene.events, c.expected) << c.name;
    }
}

TEST_F(UiPointerTest, NothingInteractableRaisesNoEventsButStillCatchesThePointer) {
    UiGroup& windowGroup = root.sceneObject().addComponent<UiGroup>();
    struct Case {
        const char* name;
        bool groupInteractable;
        bool buttonInteractable;
        bool buttonEnabled;
    };
    const Case cases[] = {
        {"group not interactable", false, true, true},
        {"button not interactable", true, false, true},
        {"button component disabled", true, true, false},
    };
    for (const Case& c : cases) {
        // Each case sets all three switches, so nothing is left over from the case before.
        windowGroup.setInteractable(c.groupInteractable);
        play.setInteractable(c.buttonInteractable);
        play.setEnabled(c.buttonEnabled);
        scene.events.clear();
        scene.ui.pointerPressed({200, 150});
        // Asked between press and release: the button ignores the press, but the game view behind
        // must still learn that the interface caught it.
        EXPECT_TRUE(scene.ui.pointerOverUi()) << c.name;
        scene.ui.pointerReleased();
        EXPECT_TRUE(scene.events.empty()) << c.name;
    }
}

TEST_F(UiPointerTest, NestedGroupsAllMustBeInteractable) {
    UiGroup& outer = root.sceneObject().addComponent<UiGroup>();
    UiGroup& inner = play.sceneObject().addComponent<UiGroup>();
    outer.setInteractable(false);
    scene.tap({200, 150});
    EXPECT_TRUE(scene.events.empty());
    // With the outer group on again, only the inner one stands in the way, so each group is shown
    // to be enough on its own.
    outer.setInteractable(true);
    inner.setInteractable(false);
    scene.tap({200, 150});
    EXPECT_TRUE(scene.events.empty());
    inner.setInteractable(true);
    scene.tap({200, 150});
    EXPECT_EQ(scene.events, (Events{"Play.down", "Play.up", "Play.click"}));
}

TEST_F(UiPointerTest, BlockingPanelInFrontStopsClicksBehindIt) {
    // A later canvas lies in front; its full-screen panel sits in a group.
    UiCanvas& popup = scene.canvas("Popup");
    UiGroup& popupGroup = popup.sceneObject().addComponent<UiGroup>();
    scene.image(popup.sceneObject(), "Dimmer", {0, 0}, {540, 960});

    scene.tap({200, 150});
    EXPECT_TRUE(scene.events.empty()) << "the panel catches the press";
    EXPECT_TRUE(scene.ui.pointerOverUi());

    // Interactable and blocking are separate switches. With only the first one off, the panel
    // still takes the press and Play gets nothing.
    popupGroup.setInteractable(false);
    scene.tap({200, 150});
    EXPECT_TRUE(scene.events.empty()) << "a group that is not interactable still blocks";

    popupGroup.setBlocksPointer(false);
    scene.tap({200, 150});
    EXPECT_EQ(scene.events, (Events{"Play.down", "Play.up", "Play.click"}))
        << "a group that does not block lets it through";
}

TEST_F(UiPointerTest, ImageThatIsNoRaycastTargetLetsThePointerThrough) {
    // A later sibling of the button that covers the full screen, so it is hit first as long as it
    // is a raycast target.
    UiImage& overlay = scene.image(root.sceneObject(), "Glow", {0, 0}, {540, 960});
    scene.tap({200, 150});
    EXPECT_TRUE(scene.events.empty());
    overlay.setRaycastTarget(false);
    scene.tap({200, 150});
    EXPECT_EQ(scene.events.size(), 3u);
}

TEST_F(UiPointerTest, SortOrderThenSiblingOrderDecideWhatIsOnTop) {
    // Made after the button's canvas but drawn below it.
    UiCanvas& background = scene.canvas("Background", -1);
    scene.button(background.sceneObject(), "Floor", {0, 0}, {540, 960});
    // Both buttons cover this point. The sort order of -1 puts Floor behind, although its canvas
    // was made later.
    scene.tap({200, 150});
    EXPECT_EQ(scene.events, (Events{"Play.down", "Play.up", "Play.click"}));

    // A later sibling covers the button.
    scene.events.clear();
    scene.button(root.sceneObject(), "Cover", {150, 120}, {50, 50});
    // The point lies in Play as well as in Cover (150..200, 120..170), and the later sibling wins.
    scene.tap({160, 130});
    EXPECT_EQ(scene.events, (Events{"Cover.down", "Cover.up", "Cover.click"}));

    scene.events.clear();
    root.setSortOrder(-2);
    scene.tap({20, 20});
    EXPECT_EQ(scene.events, (Events{"Floor.down", "Floor.up", "Floor.click"}));
}

TEST_F(UiPointerTest, EventsGoToTheInnermostButtonAboveTheHitElement) {
    // A label that catches the pointer inside the button, and an icon outside any button.
    UiRect& caption = scene.rect(play.sceneObject(), "Caption", {10, 10}, {50, 20});
    caption.sceneObject().addComponent<UiLabel>().setRaycastTarget(true);
    scene.image(root.sceneObject(), "Icon", {400, 400}, {50, 50});

    // Lies in the caption, which covers (110..160, 110..130). The label has no button of its own,
    // so the search goes up to its parent, Play.
    scene.tap({115, 115});
    EXPECT_EQ(scene.events, (Events{"Play.down", "Play.up", "Play.click"}));
    scene.events.clear();
    // The icon has no button above it, so no event is raised, yet the point still counts as over
    // the interface.
    scene.tap({410, 410});
    EXPECT_TRUE(scene.events.empty());
    EXPECT_TRUE(scene.ui.isOverUi({410, 410}));
}

TEST_F(UiPointerTest, LeavingWhilePressedRaisesExitAndReleasingOutsideGivesNoClick) {
    scene.ui.pointerPressed({200, 150});
    scene.ui.pointerMoved({250, 180});
    EXPECT_EQ(scene.events, (Events{"Play.down"}));
    // The earlier move stayed inside and raised nothing; this one crosses the edge. From here on
    // pointerOverUi follows the pointer, while pressBeganOverUi keeps the state of the press until
    // the release.
    scene.ui.pointerMoved({400, 500});
    EXPECT_EQ(scene.events, (Events{"Play.down", "Play.exit"}));
    EXPECT_FALSE(scene.ui.pointerOverUi());
    EXPECT_TRUE(scene.ui.pressBeganOverUi());
    scene.ui.pointerReleased();
    // The pressed button still gets its up outside its rect, so it can undo its pressed look; only
    // the click is withheld.
    EXPECT_EQ(scene.events, (Events{"Play.down", "Play.exit", "Play.up"}));
    EXPECT_FALSE(scene.ui.pressBeganOverUi());
}

TEST_F(UiPointerTest, ComingBackBeforeTheReleaseStillClicks) {
    scene.ui.pointerPressed({200, 150});
    scene.ui.pointerMoved({400, 500});
    // Coming back raises neither a second down nor an event for entering, and the click comes
    // after the up.
    scene.ui.pointerMoved({120, 110});
    scene.ui.pointerReleased();
    EXPECT_EQ(scene.events, (Events{"Play.down", "Play.exit", "Play.up", "Play.click"}));
    scene.ui.pointerMoved({400, 500});
    EXPECT_EQ(scene.events.size(), 4u) << "a pointer that is not down leaves without an exit";
}

TEST_F(UiPointerTest, PressOnOneButtonAndReleaseOnAnotherClicksNeither) {
    // Restart covers (350..450, 100..200), so the release at (400, 150) is on it. It gets no
    // events, since the press belongs to Play.
    scene.button(root.sceneObject(), "Restart", {350, 100}, {100, 100});
    scene.ui.pointerPressed({200, 150});
    scene.ui.pointerMoved({400, 150});
    scene.ui.pointerReleased();
    EXPECT_EQ(scene.events, (Events{"Play.down", "Play.exit", "Play.up"}));
}

TEST_F(UiPointerTest, SwitchedOffPartsOfTheTreeAreNotHit) {
    play.sceneObject().setActive(false);
    scene.tap({200, 150});
    EXPECT_FALSE(scene.ui.pointerOverUi());
    play.sceneObject().setActive(true);

    root.setEnabled(false);
    scene.tap({200, 150});
    EXPECT_FALSE(scene.ui.pointerOverUi());
    root.setEnabled(true);

    // A canvas inside the tree switches only its own part.
    UiCanvas& inner = play.sceneObject().addComponent<UiCanvas>();
    inner.setEnabled(false);
    scene.tap({200, 150});
    EXPECT_FALSE(scene.ui.pointerOverUi());
    EXPECT_TRUE(scene.events.empty());
    inner.setEnabled(true);
    scene.tap({200, 150});
    // The log was not cleared in between, so this also shows that the earlier taps raised nothing.
    EXPECT_EQ(scene.events, (Events{"Play.down", "Play.up", "Play.click"}));
}

TEST_F(UiPointerTest, ButtonSwitchedOffByItsDownListenerGetsNoUpOrClick) {
    // Switches the object off in the middle of the press. The release then finds the pressed
    // button inactive and raises neither up nor click.
    play.onPointerDown().add([&] { play.sceneObject().setActive(false); });
    scene.tap({200, 150});
    EXPECT_EQ(scene.events, (Events{"Play.down"}));
}

TEST_F(UiPointerTest, ReportsWhetherThePointerIsOverTheInterface) {
    scene.ui.pointerPressed({500, 900});
    EXPECT_FALSE(scene.ui.pointerOverUi());
    EXPECT_FALSE(scene.ui.pressBeganOverUi());
    // Moves onto Play with the pointer down. Since the press did not start there, the release
    // raises no up and no click.
    scene.ui.pointerMoved({200, 150});
    EXPECT_TRUE(scene.ui.pointerOverUi());
    EXPECT_FALSE(scene.ui.pressBeganOverUi()) << "the press began on the game view";
    scene.ui.pointerReleased();
    EXPECT_TRUE(scene.events.empty()) << "a drag that ends on a button is no click";
}

TEST_F(UiPointerTest, ThrowingListenerIsLoggedAndTheOthersStillRun) {
    log::Capture capture;
    play.onClick().add([] { throw std::runtime_error("boom"); });
    bool later = false;
    // Added after the throwing listener, so it runs only if the exception is caught for each
    // listener rather than around the whole raise.
    play.onClick().add([&] { later = true; });
    scene.tap({200, 150});
    EXPECT_TRUE(later);
    EXPECT_TRUE(capture.contains(log::Level::Error, "click listener on 'Window/Play' failed: boom"));
}

}  // namespace
