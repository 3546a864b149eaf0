#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationBindings.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// What a layer is playing.
struct AnimatorStateInfo {
    std::string name;          // empty when the animator has no controller
    float normalizedTime = 0;  // passes played: 1.25 is a quarter into the second pass
    float length = 0;          // seconds of one pass at speed 1
    float speed = 0;           // the state's speed times its parameter times Animator::speed
};

// Plays an AnimatorController on the objects under its own. The AnimationSystem advances
// every enabled animator once per frame by the scaled frame time, after Update and the
// routines: slow motion slows animation too. A disabled animator (or one on an inactive
// object) neither advances nor writes, so its transforms stay as they are.
//
// Every property a clip of the controller animates is written every frame: by the layers'
// playing states, and where no layer writes it, with the value it had when the animator
// first bound it (its rest value). A layer writes a property when one of its playing states
// does; it overrides the layers below by its weight.
//
// A cross-fade moves the weights linearly from the states being left to the new one over
// its duration, counted in scaled time times Animator::speed. A property that only one side
// writes blends with what the layers below (or the rest value) give it. Angles blend
// linearly as plain numbers between the two sampled values, not the short way round, so a
// fade from 350 to 10 degrees turns back through 180.
//
// Events: while a state plays, every event of its clips whose time it passes fires once per
// pass, including several in one long frame and across the wrap of a looping clip, by
// SendMessage(function, argument) on this object, after the frame's pose is written. States
// being faded out and blended clips of weight above 0 fire their events too.
class Animator : public Component {
public:
    float speed = 1;
    // Moves this object by the root motion of the clips it plays (their weights and speeds
    // counted), so a cycle animated in place travels.
    bool applyRootMotion = false;

    template <class V>
    void Fields(V& v) {
        v("controller", controller_);
        v("speed", speed);
        v("applyRootMotion", applyRootMotion);
    }

    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    // Starts every layer over in its default state, with the parameters at their defaults.
    void setController(std::shared_ptr<AnimatorController> controller);
    // Loads animators/<name>.json; false (with an error line) when it does not load.
    bool SetController(const std::string& name);

    // Switches at once to `state` at `normalizedTime` on `layer`; with layer -1, on every
    // layer that has such a state.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    // Fades into `state` over `normalizedTransitionDuration` times the length of the state
    // being left (the layer's current state); 0 or less switches at once. A fade that starts
    // during another carries the weights it had on, so the pose does not jump.
    void CrossFade(std::string_view state, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTime = 0);

    void SetFloat(std::string_view parameter, float value);
    // 0, with a warning the first time, for a parameter the controller lacks.
    float GetFloat(std::string_view parameter) const;
    bool HasParameter(std::string_view parameter) const;

    int layerCount() const;
    // -1 when absent.
    int GetLayerIndex(std::string_view layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // The state the layer plays or fades into; empty without a controller.
    const std::string& GetCurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // With layer -1: on any layer.
    bool HasState(std::string_view state, int layer = -1) const;
    // The share (0..1) of the layer's pose that comes from `state` now.
    float GetStateWeight(std::string_view state, int layer = 0) const;

    // Advances by `deltaTime` seconds (times speed), writes the pose and fires the events.
    // The AnimationSystem calls it; nothing happens while the animator is disabled.
    void Evaluate(float deltaTime);
    // Finds the animated objects again and takes their current values as the rest values,
    // for when the tree under the animator changed.
    void Rebind();

    // The enabled animators on active objects, in the order they were enabled.
    static std::vector<Ref<Animator>> ActiveAnimators();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class SlotKind {
        missing,
        rotation_z,
        position_x,
        position_y,
        scale_x,
        scale_y,
        active,
        component_float
    };
    struct Slot {
        SlotKind kind = SlotKind::missing;
        Ref<Transform> transform;
        Ref<Component> component;
        const AnimationBindings::FloatProperty* property = nullptr;
        float rest = 0;
    };
    struct Playing {
        int state = 0;
        double normalizedTime = 0;
        float startWeight = 1;  // its weight when the layer's current fade began
    };
    struct LayerRuntime {
        std::vector<Playing> playing;  // the last one is the state faded into
        float fadeDuration = 0;        // seconds; 0 when no fade runs
        float fadeElapsed = 0;
        float weight = 1;
    };
    // A copy, so that a handler may change the controller while later events wait.
    struct PendingEvent {
        std::string clip;
        float time;
        std::string function;
        nlohmann::json argument;
    };

    bool EnsureRuntime() const;
    void EnsureBindings();
    void StartStates() const;
    float FadeProgress(const LayerRuntime& layer) const;
    float WeightOf(const LayerRuntime& layer, std::size_t index) const;
    void MotionWeights(const AnimatorController::State& state, std::vector<float>& weights) const;
    float StateLength(const AnimatorController::State& state) const;
    float StateSpeed(const AnimatorController::State& state) const;
    bool CheckLayer(int layer, const char* what) const;
    void EnterState(int layer, int state, float normalizedTime, float fadeSeconds);
    void Write(const Slot& slot, float value);
    void Fire(std::vector<PendingEvent>& events);
    std::string Describe() const;

    std::shared_ptr<AnimatorController> controller_;

    // Built on first use for the current controller; mutable so that queries on an animator
    // nobody has played yet still see its default states.
    mutable std::shared_ptr<const AnimatorController> runtimeFor_;
    mutable std::vector<float> parameters_;
    mutable std::vector<LayerRuntime> layers_;
    mutable std::set<std::string, std::less<>> warnedParameters_;

    std::shared_ptr<const AnimatorController> boundFor_;
    std::vector<Slot> slots_;
    std::vector<std::vector<int>> clipSlots_;  // per clip of the controller, per curve
    std::vector<float> pose_, sum_, cover_;
    mutable std::vector<float> motionWeights_;
};
