#pragma once
// A parsed scenario script: the steps of a scripted play session in order,
// each with the line it came from and its text as written (the runner logs
// that text, so a session's log reads like its script). docs/scenarios.md
// describes the text format; ScriptParser.h turns text into this.
//
// A step is one flat record rather than a type per kind: steps are small,
// read-only once parsed, and the runner switches on the kind anyway.

#include "engine/assets/JsonText.h"
#include "engine/core/MethodTable.h"
#include "engine/input/Key.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine::scenario {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains };

// Something about the running game that holds or not: what `expect` checks and
// `wait until` waits for.
struct Condition {
    enum class Kind {
        Active,   // Target: object path; active in the hierarchy
        Inactive, // Target: object path; exists and is not active in the hierarchy
        Text,     // Target: object path with a Text; compared with Expected
        Fill,     // Target: object path with an Image; its fill amount
        Field,    // Target: object path; Member "Type.Field[.Nested]" of a behaviour
        Log,      // Target: text some log line contains
        File,     // Target: file name in the data folder; it exists
        JsonFile, // Target: file name in the data folder; Member: dotted JSON path
        Mixer,    // Target: a mixer's resource path; Member: an exposed parameter, in decibels
        Volume,   // Target: object path with an AudioSource; the volume its clip plays at, 0..1
        Scene,    // Target: a scene name; it is the active scene
    };
    Kind What = Kind::Active;
    bool Negated = false;
    std::string Target;
    std::string Member;
    CompareOp Op = CompareOp::Equal;
    Json Expected;
    double Tolerance = 1e-6; // for numbers compared with == and !=
};

enum class StepKind {
    WaitGame,    // Seconds of game time
    WaitReal,    // Seconds of real (unscaled) time
    WaitFrames,  // Frames
    WaitFor,     // Check, within Seconds of real time
    Expect,      // Check
    Click,       // Target
    Press,       // KeyValue
    Release,     // KeyValue
    KeyTap,      // KeyValue, pressed and released in one frame
    Hold,        // KeyValue for Seconds of game time
    Move,        // Vector: the movement stick
    MoveFor,     // Vector for Seconds of game time, then back to rest
    Look,        // Vector: pixels of look motion
    PointerDown, // Vector: screen pixels
    PointerMove,
    PointerUp,
    Tap,          // Vector: pointer down and up in one frame
    Screen,       // Vector: the simulated screen's size in pixels
    ChangeScene,  // Target: scene name
    Call,         // Target: object path, Name: method, Arg
    TimeScale,    // Amount
    EditJson,     // Target: data file, Member: dotted path, Value
    Screenshot,   // Target: image file
    Touch,        // Target: a touch button's control name; tapped at its centre
    StickFor,     // Vector: the on-screen stick held at this deflection for Seconds of game time
    SetSlider,    // Target: slider path, Amount: the value to drag its handle to
    Select,       // Target: drop-down path, Index: the option to tap
    AnswerDialog, // Arg: the top alert's button, by index (int) or label (text)
    AdClose,      // taps the close button of the test ad on screen
    AdReward,     // lets the rewarded video on screen play to its end, then taps its close button
};

struct Step {
    int Line = 0;
    std::string Text; // as written, without its comment
    StepKind Kind = StepKind::Expect;
    double Seconds = 0.0;
    int Frames = 0;
    int Index = 0;
    double Amount = 0.0;
    Key KeyValue = Key::A;
    glm::vec2 Vector{0.0f};
    std::string Target;
    std::string Name;
    std::string Member;
    Argument Arg;
    Json Value;
    Condition Check;
};

struct Script {
    std::vector<Step> Steps;
};

} // namespace engine::scenario
