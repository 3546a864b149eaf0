/*
 * Writes small JSON files into the test's own assets folder and checks what loading them gives.
 * Broken clips and controllers must fail with an error that names the file and the path down to
 * the field at fault; good ones must give an animator that plays. The errors nest as the files do:
 * a prefab's error carries the controller's, which carries the clip's. Each file therefore has to
 * be on disk before the load that reaches it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnimationFixture.h"
#include "platform/resources/Resources.h"

namespace {

using ::testing::HasSubstr;

class AnimationFileTest : public AnimationTest {};

// Covers wrong types, missing and misspelt fields, text that is not JSON, and values out of range.
// Some cases pin rules of the format: key times must strictly increase, so a second key at time 0
// is refused, and an event at 2 s does not fit a clip whose length is 1 s.
TEST_F(AnimationFileTest, BrokenClipsNameTheFileAndField) {
    struct Case {
        const char* json;
        // The expected text spells out the path to the fault, outermost field first, with list
        // entries given by their index from zero. The second key of the first curve is "curves /
        // [0] / keys / [1]".
        const char* message;
    } cases[] = {
        {R"({"curves": [{"path": "arm", "property": "rotation.z", "keys": [[0, 0], [0, 5]]}]})",
         "clips/bad.json: curves / [0] / keys / [1]: keys must be in increasing time order"},
        {R"({"curves": [{"path": "arm", "property": "rotation.q", "keys": [[0, 0]]}]})",
         "clips/bad.json: curves / [0] / property: unknown property \"rotation.q\""},
        {R"({"curves": [{"path": "arm", "property": "rotation.z", "keys": [[0, "x"]]}]})",
         "clips/bad.json: curves / [0] / keys / [0]: expected numbers in the list"},
        {R"({"curves": [{"path": "arm", "property": "rotation.z"}]})",
         "clips/bad.json: curves / [0]: missing \"keys\""},
        {R"({"curves": [{"path": "arm", "property": "rotation.z", "kyes": [[0, 0]]}]})",
         "clips/bad.json: curves / [0]: unknown field \"kyes\""},
        {R"({"events": [{"time": 0.5}]})", "clips/bad.json: events / [0]: missing \"function\""},
        {R"({"events": [{"time": "soon", "function": "Hit"}]})",
         "clips/bad.json: events / [0] / time: expected a number"},
        {R"({"length": 1, "events": [{"time": 2, "function": "Hit"}]})",
         "clips/bad.json: events / [0] / time: lies after the clip's length"},
        {R"({"length": 0})", "clips/bad.json: length: must be more than 0 seconds"},
        {R"({"loop": "yes"})", "clips/bad.json: loop: expected true or false"},
        {R"({"curvs": []})", "clips/bad.json: unknown field \"curvs\""},
        {R"({"curves": [)", "clips/bad.json: not valid JSON"},
        {R"({"rootMotion": [2]})", "clips/bad.json: rootMotion: expected [x, y]"},
        {R"({"rootMotion": "far"})", "clips/bad.json: rootMotion: expected [x, y]"},
        // Fine as a double, too big for a float.
        {R"({"rootMotion": [1e39, 0]})", "clips/bad.json: rootMotion: must be finite"},
        // Beyond double range the JSON library itself refuses the number.
        {R"({"length": 1e400})", "clips/bad.json: length: number overflow parsing '1e400'"},
        {R"({"events": [{"time": 0, "function": "Hit", "argument": [-1e400]}]})",
         "clips/bad.json: events / [0] / argument / [0]: number overflow"},
        {R"({"length": 1e39})", "clips/bad.json: length: must be finite"},
        {R"({"events": [{"time": 1e39, "function": "Hit"}]})",
         "clips/bad.json: events / [0] / time: must be finite"},
        {R"({"curves": [{"path": "arm", "property": "rotation.z", "keys": [[0, 1e39]]}]})",
         "clips/bad.json: curves / [0] / keys / [0]: must be finite"},
    };
    for (const Case& c : cases) {
        // Every case overwrites the same clips/bad.json, so Load has to read the disk anew on each
        // pass. A result kept from the case before would bring the wrong message.
        WriteClip("bad", c.json);
        std::string error;
        EXPECT_FALSE(AnimationClip::Load("bad", &error)) << c.json;
        // A substring is enough because some cases stop short of the full message. The event
        // argument case ends at "number overflow" and leaves open how the text goes on.
        EXPECT_THAT(error, HasSubstr(c.message)) << c.json;
    }
    std::string error;
    EXPECT_FALSE(AnimationClip::Load("nowhere", &error));
    // Here the whole message is compared, so nothing may stand before the path or after the reason
    // when the file does not exist.
    EXPECT_EQ(error, "clips/nowhere.json: no such clip");
}

// Loading a controller also loads the clips its states name, so a fault in a clip fails the
// controller. The message then holds both paths: first the one to the state's "clip" field, then
// the clip file's own.
TEST_F(AnimationFileTest, BrokenControllersNameTheFileAndField) {
    WriteClip("ok", R"({"curves": [{"path": "arm", "property": "rotation.z", "keys": [[0, 9]]}]})");
    // This clip shares its name with the controller written below. They do not clash, as one lands
    // in clips/ and the other in animators/.
    WriteClip("bad", R"({"curves": [{"path": "arm", "property": "rotation.z", "keys": 4}]})");
    // Some cases hold two faults and so fix which one is reported. A bad parameter comes before
    // the empty "layers" list, and a motion that is not an object comes before the parameter "d",
    // which that case never declares.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"layers": [{"states": [{"name": "a", "clip": "nowhere"}]}]})",
         "animators/bad.json: layers / [0] / states / [0] / clip: clips/nowhere.json: no such "
         "clip"},
        {R"({"layers": [{"states": [{"name": "a", "clip": "bad"}]}]})",
         "animators/bad.json: layers / [0] / states / [0] / clip: clips/bad.json: curves / [0] / "
         "keys: expected a list of keys"},
        {R"({"layers": [{"states": [{"name": "a", "clip": "ok", "speedParameter": "fast"}]}]})",
         "animators/bad.json: layers / [0] / states / [0] / speedParameter: no parameter \"fast\""},
        {R"({"parameters": {"d": 0}, "layers": [{"states": [{"name": "a", "blend": {
             "parameter": "d", "motions": [{"clip": "ok", "threshold": 1},
                                           {"clip": "ok", "threshold": 1}]}}]}]})",
         "animators/bad.json: layers / [0] / states / [0] / blend / motions / [1] / threshold: "
         "thresholds must increase"},
        {R"({"layers": [{"states": [{"name": "a", "clip": "ok"}, {"name": "a", "clip": "ok"}]}]})",
         "animators/bad.json: layers / [0] / states / [1]: a second state \"a\""},
        {R"({"layers": [{"default": "b", "states": [{"name": "a", "clip": "ok"}]}]})",
         "animators/bad.json: layers / [0] / default: no state \"b\""},
        {R"({"layers": [{"states": [{"name": "a"}]}]})",
         "animators/bad.json: layers / [0] / states / [0]: a state needs either \"clip\" or "
         "\"blend\""},
        {R"({"parameters": {"d": "high"}, "layers": []})",
         "animators/bad.json: parameters / d: expected a number"},
        {R"({"layers": []})", "animators/bad.json: layers: expected a list of at least one layer"},
        {R"({"parameters": {"d": 1e400}, "layers": []})",
         "animators/bad.json: parameters / d: number overflow parsing '1e400'"},
        {R"({"parameters": {"d": 1e39}, "layers": []})",
         "animators/bad.json: parameters / d: must be finite"},
        {R"({"layers": [{"states": [{"name": "a", "clip": "ok", "speed": -1e39}]}]})",
         "animators/bad.json: layers / [0] / states / [0] / speed: must be finite"},
        {R"({"layers": [{"states": [{"name": "a", "clip": "ok", "blend": 1}]}]})",
         "animators/bad.json: layers / [0] / states / [0] / blend: expected an object"},
        {R"({"layers": [{"states": [{"name": "a", "blend": {"parameter": "d", "motions": [1]}}]}]})",
         "animators/bad.json: layers / [0] / states / [0] / blend / motions / [0]: expected an "
         "object"},
    };
    for (const Case& c : cases) {
        WriteController("bad", c.json);
        std::string error;
        EXPECT_FALSE(AnimatorController::Load("bad", &error)) << c.json;
        EXPECT_THAT(error, HasSubstr(c.message)) << c.json;
    }
}

// Goes through a prefab rather than calling AnimatorController::Load, so the "controller" field is
// given by name and resolved while the prefab loads.
TEST_F(AnimationFileTest, AnimatorFieldsLoadFromPrefabsAndBrokenControllersFailThem) {
    WriteClip("ok", R"({"curves": [{"path": "arm", "property": "rotation.z", "keys": [[0, 9]]}]})");
    WriteController("ok", R"({"layers": [{"states": [{"name": "a", "clip": "ok"}]}]})");
    WriteController("bad", R"({"layers": [{"states": [{"name": "a", "clip": "missing"}]}]})");
    // The prefab needs a child called "arm" because the clip's curve finds its target by that
    // path.
    assets.Write("resources/Good.json", R"({"name": "Good", "children": [{"name": "arm"}],
        "components": [{"type": "Animator", "controller": "ok", "speed": 2}]})");
    assets.Write("resources/Bad.json", R"({"name": "Bad",
        "components": [{"type": "Animator", "controller": "bad"}]})");

    std::string error;
    GameObject* prefab = Resources::LoadPrefab("Good", &error);
    ASSERT_NE(prefab, nullptr) << error;
    // The test plays an instance and keeps the prefab at hand, so that it can compare the two
    // after the same step.
    GameObject* good = Instantiate(prefab);
    Animator* animator = good->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(animator->speed, 2.0f);
    // The clip has a single key, so it holds 9 degrees at any time. One step is enough, and the
    // speed of 2 does not alter the pose.
    Step(1);
    EXPECT_LT(AngleOff(good->transform()->Find("arm"), 9), 1e-3);
    EXPECT_LT(AngleOff(prefab->transform()->Find("arm"), 0), 1e-3) << "templates do not play";

    // A controller that fails takes the whole prefab with it: the caller gets null, not an object
    // with an animator that has nothing to play.
    EXPECT_EQ(Resources::LoadPrefab("Bad", &error), nullptr);
    EXPECT_THAT(error, HasSubstr("resources/Bad.json"));
    EXPECT_THAT(error, HasSubstr("controller"));
    // The innermost reason has to come through unshortened, past the prefab and the controller,
    // down to the clip file that does not exist.
    EXPECT_THAT(error, HasSubstr("animators/bad.json: layers / [0] / states / [0] / clip: "
                                 "clips/missing.json: no such clip"));
}

}  // namespace
