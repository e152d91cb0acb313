#pragma once
// Reads a state animation record. The reader is strict, because a typo in an
// animation shows only as a fade that never happens: an unknown member, a
// value of the wrong type, a key out of order or a transition to a state that
// does not exist makes the whole record unreadable, with the place and reason.
//
//     {
//       "RealTime": true,                    optional; default false (game time)
//       "Start": "Clear",                    optional; default the first state
//       "States": [
//         {
//           "Name": "FadingOut",
//           "Length": 0.5,                   seconds; default the latest key or call
//           "Loop": false,                   optional; a loop needs a length above 0
//           "Values": [
//             { "Object": "Shade",           optional path below the animator's object
//               "Property": "ControlGroup.Alpha",
//               "Keys": [[0, 0], [0.5, 1]] } [time, value] pairs in time order
//           ],
//           "Calls": [ { "Time": 0.5, "Method": "OnFadeCompleted", "Argument": 1 } ]
//         }
//       ],
//       "Transitions": [ { "From": "*", "Trigger": "FadeOut", "To": "FadingOut" } ]
//     }
//
// Keys and calls lie within the state's length. A transition's "From" is a
// state's name or "*" (any state); one source may not have two transitions
// for the same trigger.

#include "engine/animation/StateAnimation.h"
#include "engine/base/Status.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The record in the text, or why it is not one.
Result<std::shared_ptr<StateAnimation>> ReadStateAnimation(std::string_view text);

} // namespace engine
