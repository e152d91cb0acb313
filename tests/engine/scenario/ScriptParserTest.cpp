/*
 * These tests feed script text to the scenario parser and compare what comes back: a list of steps
 * with their source lines and typed values, or a list of errors that each carry a line number and
 * a message. Most go through ParseScript, one calls TokenizeLine and Quote directly, and one calls
 * LoadScript on a path that cannot be read. Messages are matched by a fragment, so wording around
 * the fragment may change freely. The tests share no state and can run in any order.
 */
#include "engine/scenario/ScriptParser.h"
#include "engine/scenario/private/ScriptTokens.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::scenario::Condition;
using engine::scenario::ParseScript;
using engine::scenario::StepKind;

// One script covers the accepted forms and is then checked in two passes: first the line and kind
// of every step, then the parsed values of selected steps. Adding a line in the middle shifts both
// the table below and the indices used after it.
TEST(ScriptParserTest, ReadsEveryStepWithItsLineAndText) {
    const auto result = ParseScript(R"(# first start creates the save file

wait 0.5s            # game seconds
wait 2 real
wait 10 frames
wait until active "Canvas/Panel" within 5s
wait until log "Saved"
expect text "Canvas/Label" == "Hello there"
expect not fill Canvas/Bar >= 0.5 tolerance 0.001
expect field "Session" SampleSession.Count == 3
expect json "SavedGame.json" PlayersData.0.Name == "Ann"
expect inactive X
expect file saves/SavedGame.json
click "Canvas/Panel/Start Button"
press W
release W
key Space
hold LeftShift 1.5s
move 0 1
move -0.5 1 for 250ms
look 40 -10
pointer down 10 20.5
pointer move 11 21
pointer up 12 22
tap 640 360
screen 640 360
scene "Sample"
call "Session" "StartLevel" 3
call Session Named "a \"quoted\" name"
call Session Half 0.5
call Session Flag false
timescale 0.5
edit json "SavedGame.json" Coins = 999
screenshot "shots/first.png"
)");
    // The streamed part is evaluated only when the assertion fails, so front() is not called on an
    // empty error list after a good parse.
    ASSERT_TRUE(result.Ok()) << result.Errors.front().Line << ": " << result.Errors.front().Message;
    const auto& steps = result.Value.Steps;
    // This has to stop the test on a mismatch: the loop below indexes the table by the number of
    // steps, and later checks reach up to steps[31].
    ASSERT_EQ(steps.size(), 32u);

    struct Expected {
        int Line;
        StepKind Kind;
    };
    // Lines run without a gap from 3 to 34, which gives the 32 entries. The two lines before them,
    // a comment and a blank, produce no step but still count towards the numbering.
    const Expected kinds[] = {
        {3, StepKind::WaitGame},     {4, StepKind::WaitReal},     {5, StepKind::WaitFrames},
        {6, StepKind::WaitFor},      {7, StepKind::WaitFor},      {8, StepKind::Expect},
        {9, StepKind::Expect},       {10, StepKind::Expect},      {11, StepKind::Expect},
        {12, StepKind::Expect},      {13, StepKind::Expect},      {14, StepKind::Click},
        {15, StepKind::Press},       {16, StepKind::Release},     {17, StepKind::KeyTap},
        {18, StepKind::Hold},        {19, StepKind::Move},        {20, StepKind::MoveFor},
        {21, StepKind::Look},        {22, StepKind::PointerDown}, {23, StepKind::PointerMove},
        {24, StepKind::PointerUp},   {25, StepKind::Tap},         {26, StepKind::Screen},
        {27, StepKind::ChangeScene}, {28, StepKind::Call},        {29, StepKind::Call},
        {30, StepKind::Call},        {31, StepKind::Call},        {32, StepKind::TimeScale},
        {33, StepKind::EditJson},    {34, StepKind::Screenshot},
    };
    // The kind check prints the script line, while the line check prints the index, since the line
    // itself is what may be wrong there.
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].Line, kinds[i].Line) << i;
        EXPECT_EQ(steps[i].Kind, kinds[i].Kind) << "line " << steps[i].Line;
    }

    EXPECT_EQ(steps[0].Text, "wait 0.5s"); // the comment is not part of the logged text
    EXPECT_DOUBLE_EQ(steps[0].Seconds, 0.5);
    EXPECT_DOUBLE_EQ(steps[1].Seconds, 2.0);
    EXPECT_EQ(steps[2].Frames, 10);
    // For a conditional wait, Seconds holds the time limit from "within 5s" instead of a fixed
    // length to wait.
    EXPECT_DOUBLE_EQ(steps[3].Seconds, 5.0);
    EXPECT_EQ(steps[3].Check.What, Condition::Kind::Active);
    EXPECT_EQ(steps[3].Check.Target, "Canvas/Panel");
    EXPECT_DOUBLE_EQ(steps[4].Seconds, 10.0); // the default limit
    EXPECT_EQ(steps[5].Check.Expected, "Hello there");
    // The word "not" ends up as a flag, and the operator stays as written: "not fill >= 0.5" is
    // kept as GreaterEqual plus Negated, not turned into a less-than.
    EXPECT_TRUE(steps[6].Check.Negated);
    EXPECT_EQ(steps[6].Check.Op, engine::scenario::CompareOp::GreaterEqual);
    EXPECT_DOUBLE_EQ(steps[6].Check.Tolerance, 0.001);
    EXPECT_EQ(steps[7].Check.Member, "SampleSession.Count");
    // The expected value keeps its type: an unquoted 3 compares equal to a number here, whereas
    // the quoted text of step 5 compares equal to a string.
    EXPECT_EQ(steps[7].Check.Expected, 3);
    EXPECT_EQ(steps[8].Check.Member, "PlayersData.0.Name");
    EXPECT_EQ(steps[11].Target, "Canvas/Panel/Start Button");
    EXPECT_EQ(steps[15].KeyValue, engine::Key::LeftShift);
    EXPECT_DOUBLE_EQ(steps[15].Seconds, 1.5);
    EXPECT_EQ(steps[17].Vector, glm::vec2(-0.5f, 1.0f));
    // Durations are normalised to seconds, so 250ms becomes 0.25.
    EXPECT_DOUBLE_EQ(steps[17].Seconds, 0.25);
    // Exact comparison of floats works here because 10 and 20.5 have exact binary forms; a value
    // such as 0.1 would need more care.
    EXPECT_EQ(steps[19].Vector, glm::vec2(10.0f, 20.5f));
    EXPECT_EQ(steps[23].Vector, glm::vec2(640.0f, 360.0f));
    EXPECT_EQ(steps[25].Name, "StartLevel");
    EXPECT_EQ(steps[25].Arg, engine::Argument(3));
    // The script holds backslash-quote pairs, and the argument must hold the bare quotes: escapes
    // are resolved before the value is stored.
    EXPECT_EQ(steps[26].Arg, engine::Argument(std::string("a \"quoted\" name")));
    EXPECT_EQ(steps[27].Arg, engine::Argument(0.5f));
    EXPECT_EQ(steps[28].Arg, engine::Argument(false));
    EXPECT_DOUBLE_EQ(steps[29].Amount, 0.5);
    EXPECT_EQ(steps[30].Member, "Coins");
    EXPECT_EQ(steps[30].Value, 999);
    EXPECT_EQ(steps[31].Target, "shots/first.png");
}

// Each case is a single wrong line with the fragment its message must contain. Several sit just
// past a limit, such as 16385 for a screen side, 3601 for seconds and 216001 for frames, so
// changing a limit means changing its case too.
TEST(ScriptParserTest, InvalidLinesAreReportedWithTheirNumber) {
    struct BadLine {
        const char* Text;
        const char* Message; // a part of the message
    };
    const BadLine cases[] = {
        {"jump 3", "unknown step 'jump'"},
        {"wait", "missing how long to wait"},
        {"wait soon", "the wait must be a duration"},
        {"wait -1s", "the wait must be a duration"},
        {"wait 0s", "longer than 0"},
        {"wait 2.5 frames", "whole number above 0"},
        {"wait until active Panel within forever", "the time limit must be a duration"},
        {"click \"Canvas/Button", "missing closing quote"},
        {"click", "missing an object path"},
        {"press Spacebar", "unknown key 'Spacebar'"},
        {"hold W", "missing how long to hold"},
        {"move 2 0", "from -1 to 1"},
        {"look 1", "missing the look motion's y"},
        {"look 1 x", "must be a number, got 'x'"},
        {"pointer drag 1 2", "pointer takes down, move or up"},
        {"screen 0 720", "the screen width must be a whole number from 1 to 16384, got '0'"},
        // Sides beyond any screen, or beyond an int once they round-trip through a float.
        {"screen 2147483647 2147483647", "the screen width must be a whole number from 1 to 16384"},
        {"screen 1280 16385", "the screen height must be a whole number from 1 to 16384, got '16385'"},
        // Waits that would spin a run for ever.
        {"wait 1e300", "the wait must be at most 3600 s (an hour), got '1e300'"},
        {"wait 3601 real", "the wait must be at most 3600 s"},
        {"wait 216001 frames", "the frame count must be at most 216000"},
        {"wait until active Panel within 1e9s", "the time limit must be at most 3600 s"},
        {"hold W 1e300", "how long to hold must be at most 3600 s"},
        {"move 1 0 for 2h", "how long to move must be a duration"},
        {"stick 0 1 for 4000", "how long to hold the stick must be at most 3600 s"},
        {"timescale 1e300", "the time scale goes from 0 to 100"},
        {"call Session Start 1e300", "the argument 1e300 does not fit a number argument"},
        {"timescale -1", "cannot be negative"},
        {"timescale fast", "must be a number"},
        {"expect", "missing what to check"},
        {"expect visible Panel", "unknown check 'visible'"},
        {"expect text Label = Hi", "unknown comparison '='"},
        {"expect text Label < Hi", "unknown comparison '<' for text"},
        {"expect fill Bar == \"half\"", "expected a number to compare with"},
        {"expect fill Bar == 0.5 tolerance -1", "cannot be negative"},
        {"expect field Session Count == 3", "a field is named Type.Field"},
        {"expect json Save.json Coins < \"many\"", "compare numbers only"},
        {"expect json Save.json Name contains 3", "contains needs a quoted text"},
        {"expect json Save.json Coins == lots", "expected a number, true, false or a quoted text"},
        {"expect file /etc/passwd", "not a file inside the data folder"},
        {"expect file ../elsewhere.json", "not a file inside the data folder"},
        {"edit json saves/../../x.json Coins = 1", "not a file inside the data folder"},
        {"edit json Save.json Coins 1", "expected '=' before the new value"},
        {"edit yaml Save.json Coins = 1", "edit takes json"},
        {"call Session", "missing a method name"},
        {"call Session Start 3 4", "unexpected '4' at the end of the step"},
        {"call Session Start 99999999999", "does not fit"},
        {"scene", "missing a scene name"},
        {"expect active \"\"", "an object path is empty"},
        {"expect mixer Audio/MainMixer", "missing the name of a parameter the mixer exposes"},
        {"expect mixer Audio/MainMixer MusicVolume == \"loud\"", "expected a number to compare with"},
        {"expect volume Music contains \"loud\"", "expected a number to compare with"},
        {"expect volume Music", "missing a comparison"},
        {"screenshot /home/qa/.profile", "must be a relative path without '..'"},
        {"dialog answer", "missing a button: its number from 0, or its label"},
        {"dialog answer -1", "a button number counts from 0"},
        {"dialog answer \"\"", "the button's label is empty"},
        {"dialog close 0", "dialog takes answer, got 'close'"},
        {"dialog answer Ok Cancel", "unexpected 'Cancel'"},
        // Quoted text becomes JSON text, which is UTF-8 only.
        {"expect fill \"A\" == \"\x96\"", "the quoted text is not valid UTF-8"},
        {"expect text Label == \"caf\xC3\"", "the quoted text is not valid UTF-8"},        // cut short
        {"edit json Save.json Name = \"\xC0\xAF\"", "the quoted text is not valid UTF-8"}, // overlong
        {"call Session Named \"\xED\xA0\x80\"", "the quoted text is not valid UTF-8"},     // a surrogate
        {"click \"\xF4\x90\x80\x80\"", "the quoted text is not valid UTF-8"},              // beyond U+10FFFF
        {"ad", "missing close or reward"},
        {"ad skip", "ad takes close or reward, got 'skip'"},
        {"ad close now", "unexpected 'now'"},
    };
    for (const BadLine& bad : cases) {
        const std::string script = std::string("wait 1s\n# a comment\n") + bad.Text + "\nwait 1 frame\n";
        const auto result = ParseScript(script);
        // Stops at the first case with a different number of errors, because Errors[0] is read
        // next; the cases after it are then not run.
        ASSERT_EQ(result.Errors.size(), 1u) << bad.Text;
        EXPECT_EQ(result.Errors[0].Line, 3) << bad.Text;
        EXPECT_NE(result.Errors[0].Message.find(bad.Message), std::string::npos)
            << bad.Text << " gave: " << result.Errors[0].Message;
    }
}

TEST(ScriptParserTest, ControlStepsNameTheControlAndTheValueOrOption) {
    const auto result = ParseScript("set \"Canvas/Settings/Music Volume\" -12.5\nselect Canvas/Graphics 2\n");
    ASSERT_TRUE(result.Ok()) << result.Errors.front().Message;
    ASSERT_EQ(result.Value.Steps.size(), 2u);
    const auto& set = result.Value.Steps[0];
    EXPECT_EQ(set.Kind, StepKind::SetSlider);
    EXPECT_EQ(set.Target, "Canvas/Settings/Music Volume");
    EXPECT_DOUBLE_EQ(set.Amount, -12.5);
    const auto& select = result.Value.Steps[1];
    EXPECT_EQ(select.Kind, StepKind::Select);
    EXPECT_EQ(select.Target, "Canvas/Graphics");
    EXPECT_EQ(select.Index, 2);

    // A quoted "2" is refused as an index although a bare 2 is accepted, so quoting marks a token
    // as text.
    const std::pair<const char*, const char*> bad[] = {
        {"set Canvas/Music", "missing the value to set"},
        {"set Canvas/Music loud", "the value to set must be a number"},
        {"set Canvas/Music 0.5 1", "unexpected '1'"},
        {"select Canvas/Graphics", "missing the option's index"},
        {"select Canvas/Graphics -1", "the option's index must be a whole number from 0"},
        {"select Canvas/Graphics 1.5", "the option's index must be a whole number from 0"},
        {"select Canvas/Graphics \"2\"", "the option's index must be a whole number from 0"},
    };
    for (const auto& [text, message] : bad) {
        // These texts have no closing newline, so a last line that ends with the input must be
        // parsed as well.
        const auto parsed = ParseScript(text);
        ASSERT_EQ(parsed.Errors.size(), 1u) << text;
        EXPECT_NE(parsed.Errors[0].Message.find(message), std::string::npos)
            << text << " gave: " << parsed.Errors[0].Message;
    }
}

TEST(ScriptParserTest, QuotedTextBeyondAsciiIsKept) {
    // The three characters take two, three and four bytes in UTF-8. The hex escape \xBC ends
    // before the n only because n is not a hex digit; a letter from a to f there would be
    // swallowed into the escape.
    const auto result = ParseScript("expect text Label == \"M\xC3\xBCnze \xE2\x82\xAC \xF0\x9F\x94\xA5\"\n");
    ASSERT_TRUE(result.Ok()) << result.Errors.front().Message;
    EXPECT_EQ(result.Value.Steps.at(0).Check.Expected, "M\xC3\xBCnze \xE2\x82\xAC \xF0\x9F\x94\xA5");
}

TEST(ScriptParserTest, EveryInvalidLineIsReportedNotOnlyTheFirst) {
    const auto result = ParseScript("press Q\nfly away\nwait 1s\npress Nope\r\n");
    ASSERT_EQ(result.Errors.size(), 2u);
    EXPECT_EQ(result.Errors[0].Line, 2);
    EXPECT_EQ(result.Errors[1].Line, 4);
    EXPECT_FALSE(result.Ok());
}

TEST(ScriptParserTest, QuotesKeepSpacesEscapesAndHashSigns) {
    const auto line = engine::scenario::TokenizeLine(R"(  expect log "a \"b\" # c\\d" # a comment)");
    ASSERT_TRUE(line.Error.empty());
    // The three tokens are expect, log and the quoted text. The spaces and the hash inside the
    // quotes split nothing, while the hash outside starts the comment.
    ASSERT_EQ(line.Tokens.size(), 3u);
    EXPECT_EQ(line.Tokens[2].Text, R"(a "b" # c\d)");
    EXPECT_TRUE(line.Tokens[2].Quoted);
    // Unlike the token, the line's Text keeps quotes and escapes as typed, and loses only the
    // indentation and the trailing comment.
    EXPECT_EQ(line.Text, R"(expect log "a \"b\" # c\\d")");
    // Quoting and tokenizing are inverse, so a recorded text reads back as written.
    const std::string awkward = "say \"hi\" \\ # now";
    const auto back = engine::scenario::TokenizeLine(engine::scenario::Quote(awkward));
    ASSERT_EQ(back.Tokens.size(), 1u);
    EXPECT_EQ(back.Tokens[0].Text, awkward);
}

TEST(ScriptParserTest, AnUnreadableFileIsAnErrorOfTheFile) {
    const auto result = engine::scenario::LoadScript("no/such/script.txt");
    ASSERT_EQ(result.Errors.size(), 1u);
    // Script lines count from 1, so 0 marks an error that belongs to no line.
    EXPECT_EQ(result.Errors[0].Line, 0);
}

} // namespace
