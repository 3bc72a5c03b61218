#pragma once

#include <string_view>

namespace engine::input {

// The description of the game's "InputControls" action set. "Hero" is what the game reads: the
// pointer's position, its press, and the space bar. "UI" serves the interface toolkit; its actions
// report their state as soon as they are enabled.
inline constexpr std::string_view kDefaultInputControls = R"json({
  "name": "InputControls",
  "maps": [
    { "name": "Hero",
      "actions": [
        { "name": "TouchPosition", "type": "PassThrough", "bindings": ["<Pointer>/position"] },
        { "name": "TouchButton", "type": "Button", "bindings": ["<Pointer>/press"] },
        { "name": "Space", "type": "Button", "bindings": ["<Keyboard>/space"] }
      ] },
    { "name": "UI",
      "actions": [
        { "name": "Point", "type": "PassThrough", "bindings": ["<Pointer>/position"], "initialStateCheck": true },
        { "name": "Click", "type": "PassThrough", "bindings": ["<Pointer>/press"], "initialStateCheck": true }
      ] }
  ]
})json";

}  // namespace engine::input
