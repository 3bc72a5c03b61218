/*
 * Ties the type names written in content to the tutorial's two component classes; the states are
 * fields of the controller and need no entry.
 */
#include "tutorial/TutorialTypes.h"

#include "engine/content/TypeRegistry.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialController.h"

namespace game {

void registerTutorial(engine::TypeRegistry& types) {
    types.addComponent<TutorialController>("TutorialController");
    types.addComponent<TutorialArrow>("TutorialArrow");
}

}  // namespace game
