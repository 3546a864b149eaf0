/*
 * Turns a controller's states into one pose per frame and writes it to the animated objects. Play,
 * CrossFade and SetFloat only change runtime state: the playing lists, the fade clocks and the
 * parameters. Evaluate then advances time, collects events and root motion, blends the layers in
 * order into pose_, writes that through the slots and fires the events last. Runtime state
 * (EnsureRuntime) and bindings (Rebind) are built lazily, and each remembers the controller it was
 * built for. Code that indexes layers_ or parameters_ must have called EnsureRuntime first.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

namespace {

// A function-local static exists from the first call on, whichever animator is enabled first.
// Entries are Refs and may have gone null, so readers prune or test them.
std::vector<Ref<Animator>>& Registry() {
    static std::vector<Ref<Animator>> animators;
    return animators;
}

// Fades that interrupt fades keep every earlier state until its weight runs out; past this
// many at once the oldest is dropped (its small share falls back to the layers below).
constexpr std::size_t kMaxPlaying = 8;

// A blend of clips that are all very short must still advance a finite amount.
constexpr float kMinLength = 1e-4f;

// GetCurrentStateName returns a reference, so its failure path needs a string that outlives the
// call.
const std::string kNoState;

}  // namespace

// ---- lifetime -------------------------------------------------------------------------------

std::vector<Ref<Animator>> Animator::ActiveAnimators() {
    // Dead entries are pruned from the registry itself, then a copy is returned, so a caller can
    // loop over it while OnEnable and OnDisable change the original.
    auto& all = Registry();
    std::erase_if(all, [](const Ref<Animator>& a) { return !a; });
    return all;
}

void Animator::Awake() {
    EnsureRuntime();
}

void Animator::OnEnable() {
    auto& all = Registry();
    // A second entry for the same animator would make the AnimationSystem advance it twice per
    // frame.
    if (std::none_of(all.begin(), all.end(),
                     [this](const Ref<Animator>& a) { return a.get() == this; }))
        all.push_back(this);
}

void Animator::OnDisable() {
    auto& all = Registry();
    std::erase_if(all, [this](const Ref<Animator>& a) { return !a || a.get() == this; });
}

std::string Animator::Describe() const {
    return "Animator on \"" + (gameObject() ? gameObject()->name() : std::string("?")) + "\"";
}

// ---- controller and state -------------------------------------------------------------------

void Animator::setController(std::shared_ptr<AnimatorController> controller) {
    // Both markers are cleared even if the same controller is passed again, since EnsureRuntime
    // and EnsureBindings compare pointers and would otherwise see nothing to do. The runtime
    // restarts here. Binding waits for the next Evaluate, which takes the objects' values at that
    // moment as the new rest values.
    controller_ = std::move(controller);
    runtimeFor_.reset();
    boundFor_.reset();
    EnsureRuntime();
}

bool Animator::SetController(const std::string& name) {
    std::string error;
    auto controller = AnimatorController::Load(name, &error);
    // On a failed load the function returns before setController, so the current controller plays
    // on undisturbed.
    if (!controller) {
        Log::Error(Describe() + ": " + error);
        return false;
    }
    setController(std::move(controller));
    return true;
}

// Returns whether there is a controller to work with, and rebuilds the runtime when controller_ is
// not the one it was built for. Comparing pointers also catches a controller_ assigned without
// setController, as through Fields.
bool Animator::EnsureRuntime() const {
    if (!controller_) {
        runtimeFor_.reset();
        layers_.clear();
        parameters_.clear();
        return false;
    }
    if (runtimeFor_ == controller_) return true;
    runtimeFor_ = controller_;
    parameters_.clear();
    for (const auto& p : controller_->parameters()) parameters_.push_back(p.defaultValue);
    // Missing parameters are warned about once per controller, so a new one starts with an empty
    // list.
    warnedParameters_.clear();
    StartStates();
    return true;
}

void Animator::StartStates() const {
    layers_.clear();
    for (const auto& layer : controller_->layers()) {
        LayerRuntime runtime;
        // From here on playing holds at least one entry between calls: EnterState and Evaluate
        // keep the target state as the last one. Other methods rely on this and call back()
        // without a check.
        runtime.playing.push_back({layer.defaultState, 0.0, 1.0f});
        runtime.weight = layer.weight;
        layers_.push_back(std::move(runtime));
    }
}

// Accepts real indices only; the -1 that means every layer in Play and HasState is rejected here
// with a warning.
bool Animator::CheckLayer(int layer, const char* what) const {
    if (layer >= 0 && layer < static_cast<int>(layers_.size())) return true;
    Log::Warning(Describe() + ": " + what + ": no layer " + std::to_string(layer));
    return false;
}

float Animator::FadeProgress(const LayerRuntime& layer) const {
    // A lone state or a fade without duration counts as finished. Otherwise 0.1 s into a 0.4 s
    // fade gives 0.25.
    if (layer.playing.size() < 2 || !(layer.fadeDuration > 0)) return 1.0f;
    return Mathf::Clamp01(layer.fadeElapsed / layer.fadeDuration);
}

float Animator::WeightOf(const LayerRuntime& layer, std::size_t index) const {
    if (layer.playing.size() == 1) return 1.0f;
    const float f = FadeProgress(layer);
    if (index + 1 == layer.playing.size()) return f;
    return layer.playing[index].startWeight * (1.0f - f);
}

// Fills one weight per motion, with at most two neighbours above zero. It relies on the state
// having at least one motion and on thresholds in ascending order. With thresholds 0, 2 and 6 and
// a parameter of 3, the weights are 0, 0.75 and 0.25.
void Animator::MotionWeights(const AnimatorController::State& state,
                             std::vector<float>& weights) const {
    const auto& motions = state.motions;
    const std::size_t n = motions.size();
    weights.assign(n, 0.0f);
    if (n == 1 || state.blendParameter < 0) {
        weights[0] = 1;
        return;
    }
    const float p = parameters_[state.blendParameter];
    if (p <= motions.front().threshold) {
        weights.front() = 1;
        return;
    }
    if (p >= motions.back().threshold) {
        weights.back() = 1;
        return;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // The front check and the earlier rounds leave p at or above motions[i].threshold, so
        // passing this test means the two thresholds differ and the division below has a positive
        // divisor.
        if (p < motions[i + 1].threshold) {
            float f =
                (p - motions[i].threshold) / (motions[i + 1].threshold - motions[i].threshold);
            weights[i] = 1 - f;
            weights[i + 1] = f;
            return;
        }
    }
}

// A blend state's pass is the weighted mean of its clips' lengths; every clip of the blend
// then runs through one pass in that time, so cycles of different lengths stay in step.
float Animator::StateLength(const AnimatorController::State& state) const {
    const auto& clips = controller_->clips();
    if (state.motions.size() == 1) return clips[state.motions[0].clip]->length();
    // This overwrites the shared scratch vector motionWeights_, so weights a caller put there do
    // not survive a call to StateLength. For lengths 1 s and 0.5 s weighted 0.75 and 0.25, the
    // result is 0.875 s.
    MotionWeights(state, motionWeights_);
    float length = 0;
    for (std::size_t m = 0; m < state.motions.size(); ++m)
        length += motionWeights_[m] * clips[state.motions[m].clip]->length();
    return std::max(length, kMinLength);
}

float Animator::StateSpeed(const AnimatorController::State& state) const {
    float s = state.speed;
    // The parameter multiplies the state's own speed; a negative product makes normalizedTime run
    // backwards.
    if (state.speedParameter >= 0) s *= parameters_[state.speedParameter];
    return s;
}

void Animator::EnterState(int layer, int state, float normalizedTime, float fadeSeconds) {
    LayerRuntime& runtime = layers_[layer];
    // Switching at once throws away all states still fading, so the new one has the layer to
    // itself. Written as a negation, the test sends a NaN duration this way too.
    if (!(fadeSeconds > 0)) {
        runtime.playing.assign(1, {state, normalizedTime, 1.0f});
        runtime.fadeDuration = runtime.fadeElapsed = 0;
        return;
    }
    // What each state contributes right now becomes its startWeight in the new fade. This must
    // happen before the fade clock is reset below, because WeightOf reads that clock.
    std::vector<float> weights;
    for (std::size_t i = 0; i < runtime.playing.size(); ++i)
        weights.push_back(WeightOf(runtime, i));
    for (std::size_t i = 0; i < runtime.playing.size(); ++i)
        runtime.playing[i].startWeight = weights[i];
    // Drops states that contribute nothing, such as one whose fade began earlier in the same frame
    // and has not advanced yet.
    std::erase_if(runtime.playing, [](const Playing& p) { return !(p.startWeight > 0); });
    while (runtime.playing.size() >= kMaxPlaying) runtime.playing.erase(runtime.playing.begin());
    // Position matters: the last entry is the fade's target. Its startWeight stays unused until
    // another fade replaces it, as WeightOf gives the last entry the fade's progress.
    runtime.playing.push_back({state, normalizedTime, 0.0f});
    runtime.fadeDuration = fadeSeconds;
    runtime.fadeElapsed = 0;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    // A zero duration makes EnterState take its immediate branch, so lookup and warnings are
    // shared with CrossFade.
    CrossFade(state, 0.0f, layer, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float normalizedTransitionDuration, int layer,
                         float normalizedTime) {
    if (!EnsureRuntime()) {
        Log::Warning(Describe() + " has no controller to play \"" + std::string(state) + "\" with");
        return;
    }
    const auto& defs = controller_->layers();
    bool played = false;
    for (int li = 0; li < static_cast<int>(defs.size()); ++li) {
        // A negative layer tries every layer; those without the state are left as they are, and a
        // warning follows only if no layer had it.
        if (layer >= 0 && li != layer) continue;
        int si = defs[li].FindState(state);
        if (si < 0) continue;
        // The fade's seconds must be worked out before EnterState, which changes playing and so
        // invalidates this reference. A duration of 0.25 out of a 2 s state gives a 0.5 s fade;
        // the state's own speed is not counted.
        const Playing& leaving = layers_[li].playing.back();
        float seconds = normalizedTransitionDuration * StateLength(defs[li].states[leaving.state]);
        EnterState(li, si, normalizedTime, seconds);
        played = true;
    }
    if (played) return;
    if (layer >= static_cast<int>(defs.size()))
        Log::Warning(Describe() + ": no layer " + std::to_string(layer) + " to play \"" +
                     std::string(state) + "\" on");
    else
        Log::Warning(Describe() + ": no state \"" + std::string(state) + "\"" +
                     (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()) +
                     " in controller \"" + controller_->name() + "\"");
}

// ---- parameters and queries -----------------------------------------------------------------

void Animator::SetFloat(std::string_view parameter, float value) {
    if (!EnsureRuntime()) return;
    int index = controller_->FindParameter(parameter);
    if (index < 0) {
        // emplace reports whether the name is new, which limits the warning to one per name.
        // GetFloat uses the same set, so a name reported by either stays quiet in both.
        if (warnedParameters_.emplace(parameter).second)
            Log::Warning(Describe() + ": no parameter \"" + std::string(parameter) + "\"");
        return;
    }
    parameters_[index] = value;
}

float Animator::GetFloat(std::string_view parameter) const {
    if (!EnsureRuntime()) return 0.0f;
    int index = controller_->FindParameter(parameter);
    if (index < 0) {
        if (warnedParameters_.emplace(parameter).second)
            Log::Warning(Describe() + ": no parameter \"" + std::string(parameter) + "\"");
        return 0.0f;
    }
    return parameters_[index];
}

// Asks the controller directly, so it neither builds the runtime nor warns.
bool Animator::HasParameter(std::string_view parameter) const {
    return controller_ && controller_->FindParameter(parameter) >= 0;
}

int Animator::layerCount() const {
    return controller_ ? static_cast<int>(controller_->layers().size()) : 0;
}

int Animator::GetLayerIndex(std::string_view layer) const {
    return controller_ ? controller_->FindLayer(layer) : -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (!EnsureRuntime() || !CheckLayer(layer, "GetLayerWeight")) return 0.0f;
    return layers_[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!EnsureRuntime() || !CheckLayer(layer, "SetLayerWeight")) return;
    // Clamping keeps the layer blend in Evaluate between the pose below and the layer's own value.
    layers_[layer].weight = Mathf::Clamp01(weight);
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    if (!EnsureRuntime() || !CheckLayer(layer, "GetCurrentStateName")) return kNoState;
    // The reference points into the controller's data, so copy the name if it must outlive that
    // controller.
    return controller_->layers()[layer].states[layers_[layer].playing.back().state].name;
}

bool Animator::IsInState(std::string_view state, int layer) const {
    return controller_ && GetCurrentStateName(layer) == state;
}

bool Animator::IsInTransition(int layer) const {
    if (!EnsureRuntime() || !CheckLayer(layer, "IsInTransition")) return false;
    return layers_[layer].playing.size() > 1;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!EnsureRuntime() || !CheckLayer(layer, "GetCurrentAnimatorStateInfo")) return info;
    const Playing& p = layers_[layer].playing.back();
    const auto& state = controller_->layers()[layer].states[p.state];
    info.name = state.name;
    info.normalizedTime = static_cast<float>(p.normalizedTime);
    info.length = StateLength(state);
    info.speed = StateSpeed(state) * speed;
    return info;
}

bool Animator::HasState(std::string_view state, int layer) const {
    if (!controller_) return false;
    const auto& defs = controller_->layers();
    for (int li = 0; li < static_cast<int>(defs.size()); ++li)
        if ((layer < 0 || li == layer) && defs[li].FindState(state) >= 0) return true;
    return false;
}

float Animator::GetStateWeight(std::string_view state, int layer) const {
    if (!EnsureRuntime() || !CheckLayer(layer, "GetStateWeight")) return 0.0f;
    const LayerRuntime& runtime = layers_[layer];
    const auto& states = controller_->layers()[layer].states;
    float weight = 0;
    // A state can be in the list twice, for example when a fade from A to B is interrupted by one
    // back to A, so its shares are added. Interrupted halfway and a quarter into the new fade, A
    // has 0.375 + 0.25 = 0.625.
    for (std::size_t i = 0; i < runtime.playing.size(); ++i)
        if (states[runtime.playing[i].state].name == state) weight += WeightOf(runtime, i);
    return weight;
}

// ---- binding --------------------------------------------------------------------------------

void Animator::EnsureBindings() {
    // Only a change of controller triggers this; after changes to the object tree, Rebind has to
    // be called explicitly.
    if (boundFor_ != controller_) Rebind();
}

void Animator::Rebind() {
    if (!EnsureRuntime()) return;
    boundFor_ = controller_;
    slots_.clear();
    const auto& clips = controller_->clips();
    clipSlots_.assign(clips.size(), {});
    // Maps path and property to one slot shared by all clips. Blending depends on this: two clips
    // moving the same property must add into the same sum_ entry.
    std::map<std::pair<std::string, std::string>, int> index;
    std::set<std::string> warnedPaths;
    for (std::size_t ci = 0; ci < clips.size(); ++ci) {
        const AnimationClip& clip = *clips[ci];
        for (const auto& curve : clip.curves()) {
            auto key = std::make_pair(curve.path, curve.property);
            auto found = index.find(key);
            if (found == index.end()) {
                Slot slot;
                // An empty path means the animator's own object.
                Transform* t = curve.path.empty() ? transform() : transform()->Find(curve.path);
                if (!t) {
                    if (warnedPaths.insert(curve.path).second)
                        Log::Warning(Describe() + ": clip \"" + clip.name() + "\" animates \"" +
                                     curve.path + "\", which is not under it");
                } else if (AnimationBindings::IsTransformProperty(curve.property)) {
                    slot.transform = t;
                    const std::string& p = curve.property;
                    if (p == "rotation.z") {
                        slot.kind = SlotKind::rotation_z;
                        // Rest angles are blended with sampled degrees as plain numbers, so it
                        // matters which full turn the angle is expressed in.
                        slot.rest = Mathf::DeltaAngle(0, Mathf::EulerAngles(t->localRotation()).z);
                    } else if (p == "position.x") {
                        slot.kind = SlotKind::position_x;
                        slot.rest = t->localPosition().x;
                    } else if (p == "position.y") {
                        slot.kind = SlotKind::position_y;
                        slot.rest = t->localPosition().y;
                    } else if (p == "scale.x") {
                        slot.kind = SlotKind::scale_x;
                        slot.rest = t->localScale().x;
                    } else if (p == "scale.y") {
                        slot.kind = SlotKind::scale_y;
                        slot.rest = t->localScale().y;
                    } else {
                        slot.kind = SlotKind::active;
                        // The active flag is held as 1 or 0 so that it blends like any other
                        // value; Write turns it back into a flag.
                        slot.rest = t->gameObject()->activeSelf() ? 1.0f : 0.0f;
                    }
                } else {
                    slot.property = AnimationBindings::FindFloat(curve.property);
                    // An unknown property name and an absent component both end with a null c, so
                    // one warning covers both and the slot stays missing.
                    Component* c = slot.property ? slot.property->find(*t->gameObject()) : nullptr;
                    if (!c) {
                        Log::Warning(Describe() + ": clip \"" + clip.name() + "\" animates \"" +
                                     curve.property + "\" of \"" + curve.path +
                                     "\", which has no such component");
                    } else {
                        slot.kind = SlotKind::component_float;
                        slot.component = c;
                        slot.rest = slot.property->get(*c);
                    }
                }
                // Missing slots are recorded as well, so later clips with the same path and
                // property reuse the result without searching or warning again.
                found = index.emplace(key, static_cast<int>(slots_.size())).first;
                slots_.push_back(std::move(slot));
            }
            const int s = found->second;
            // Each curve gets an entry, -1 when it has no target, because Evaluate uses the same
            // index for clipSlots_[ci] and clip.curves().
            clipSlots_[ci].push_back(slots_[s].kind == SlotKind::missing ? -1 : s);
        }
    }
    // The three buffers run parallel to slots_ and must be resized whenever it is rebuilt.
    pose_.assign(slots_.size(), 0.0f);
    sum_.assign(slots_.size(), 0.0f);
    cover_.assign(slots_.size(), 0.0f);
}

// ---- the frame ------------------------------------------------------------------------------

void Animator::Evaluate(float deltaTime) {
    if (!isActiveAndEnabled() || !EnsureRuntime()) return;
    EnsureBindings();
    const auto& defs = controller_->layers();
    const auto& clips = controller_->clips();
    const float step = deltaTime * speed;
    std::vector<PendingEvent> events;
    glm::vec2 rootMotion(0.0f);

    for (std::size_t li = 0; li < layers_.size(); ++li) {
        LayerRuntime& layer = layers_[li];
        if (layer.playing.size() > 1) {
            // The fade counts the size of the step, so it still moves towards its target when
            // speed is negative and the states play backwards.
            layer.fadeElapsed += std::fabs(step);
            if (layer.fadeElapsed >= layer.fadeDuration) {
                // A finished fade is collapsed before the states advance, so the states left
                // behind neither move nor fire events in this frame.
                layer.playing.erase(layer.playing.begin(), layer.playing.end() - 1);
                layer.playing.back().startWeight = 1;
                layer.fadeDuration = layer.fadeElapsed = 0;
            }
        }
        for (std::size_t i = 0; i < layer.playing.size(); ++i) {
            Playing& p = layer.playing[i];
            const auto& state = defs[li].states[p.state];
            const double before = p.normalizedTime;
            // Time is counted in passes: a 0.02 s step at speed 1 in a 0.5 s state adds 0.04. The
            // count is not wrapped, and double precision keeps small steps from being lost once it
            // is large.
            p.normalizedTime += static_cast<double>(step) * StateSpeed(state) / StateLength(state);
            const float weight = WeightOf(layer, i);
            // Tested after the advance, so a state at zero weight keeps its time running but
            // yields no events or root motion.
            if (!(weight > 0)) continue;
            // Has to follow the StateLength call above, which may have left other weights in the
            // scratch vector.
            MotionWeights(state, motionWeights_);
            for (std::size_t m = 0; m < state.motions.size(); ++m) {
                if (!(motionWeights_[m] > 0)) continue;
                const AnimationClip& clip = *clips[state.motions[m].clip];
                if (applyRootMotion && clip.rootMotion() != glm::vec2(0.0f)) {
                    // Passes played this frame; a clip that does not loop travels only once.
                    double passes = p.normalizedTime - before;
                    // Going from 0.9 to 1.2 passes, a clip that does not loop travels for only 0.1
                    // of a pass, and for nothing after that.
                    if (!clip.loop())
                        passes = std::clamp(p.normalizedTime, 0.0, 1.0) - std::clamp(before, 0.0, 1.0);
                    rootMotion += clip.rootMotion() *
                                  (layer.weight * weight * motionWeights_[m] *
                                   static_cast<float>(passes));
                }
                // The times are seconds without wrapping, so 1.5 passes of a 2 s clip is 3 s,
                // which tells the passes apart. Layer weight plays no part: a layer at 0 still
                // collects its events.
                clip.ForEachEventBetween(
                    before * clip.length(), p.normalizedTime * clip.length(),
                    [&](const AnimationClip::Event& e) {
                        events.push_back({clip.name(), e.time, e.function, e.argument});
                    });
            }
        }
    }

    // Each frame starts from the rest values instead of the last pose, so a property returns to
    // rest when nothing writes it any more.
    for (std::size_t s = 0; s < slots_.size(); ++s) pose_[s] = slots_[s].rest;
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        const LayerRuntime& layer = layers_[li];
        // For the current layer, sum_ gathers weighted values and cover_ the total weight that
        // wrote each slot.
        std::fill(sum_.begin(), sum_.end(), 0.0f);
        std::fill(cover_.begin(), cover_.end(), 0.0f);
        for (std::size_t i = 0; i < layer.playing.size(); ++i) {
            const float w = WeightOf(layer, i);
            if (!(w > 0)) continue;
            const Playing& p = layer.playing[i];
            const auto& state = defs[li].states[p.state];
            MotionWeights(state, motionWeights_);
            for (std::size_t m = 0; m < state.motions.size(); ++m) {
                const float mw = w * motionWeights_[m];
                if (!(mw > 0)) continue;
                const int ci = state.motions[m].clip;
                const AnimationClip& clip = *clips[ci];
                // All clips of a blend share the state's normalizedTime: at 0.5, clips of 1 s and
                // 2 s are asked for 0.5 s and 1 s.
                const float t = clip.LocalTime(p.normalizedTime * clip.length());
                const auto& curveSlots = clipSlots_[ci];
                for (std::size_t c = 0; c < curveSlots.size(); ++c) {
                    const int slot = curveSlots[c];
                    if (slot < 0) continue;
                    sum_[slot] += mw * clip.curves()[c].curve.Evaluate(t);
                    cover_[slot] += mw;
                }
            }
        }
        const float lw = layer.weight;
        for (std::size_t s = 0; s < slots_.size(); ++s) {
            if (!(cover_[s] > 0)) continue;
            // The uncovered share comes from the pose below. Say a state at weight 0.5 writes 10
            // over a pose of 2: sum_ is 5, cover_ 0.5 and value 5 + 0.5 * 2 = 6. A layer weight of
            // 0.5 then gives 2 + (6 - 2) * 0.5 = 4.
            const float value = cover_[s] >= 1 ? sum_[s] : sum_[s] + (1 - cover_[s]) * pose_[s];
            pose_[s] = lw >= 1 ? value : pose_[s] + (value - pose_[s]) * lw;
        }
    }
    for (std::size_t s = 0; s < slots_.size(); ++s) Write(slots_[s], pose_[s]);
    // Added after the pose is written, to the position as it now stands and turned by the object's
    // local rotation. If a clip also animates this object's own position, that axis is set anew
    // each frame and its travel does not build up.
    if (rootMotion != glm::vec2(0.0f)) {
        Transform* t = transform();
        t->setLocalPosition(t->localPosition() +
                            t->localRotation() * glm::vec3(rootMotion, 0.0f));
    }
    // Must stay last: a handler may replace the controller or destroy this animator, and nothing
    // after this line reads its members.
    Fire(events);
}

void Animator::Write(const Slot& slot, float value) {
    if (slot.kind == SlotKind::component_float) {
        Component* c = slot.component.get();
        // The setter runs only when the value differs, and not at all if the component is gone
        // since binding.
        if (c && slot.property->get(*c) != value) slot.property->set(*c, value);
        return;
    }
    Transform* t = slot.transform.get();
    // The object may have been destroyed since binding. Missing slots also end here, as their
    // transform was never set.
    if (!t) return;
    switch (slot.kind) {
        case SlotKind::rotation_z: {
            glm::quat q = Mathf::EulerZ(value);
            if (t->localRotation() != q) t->setLocalRotation(q);
            break;
        }
        case SlotKind::position_x:
        case SlotKind::position_y: {
            glm::vec3 p = t->localPosition();
            // axis refers into the local copy p, so the change reaches the object only through
            // setLocalPosition; the other coordinates keep their current values.
            float& axis = slot.kind == SlotKind::position_x ? p.x : p.y;
            if (axis == value) break;
            axis = value;
            t->setLocalPosition(p);
            break;
        }
        case SlotKind::scale_x:
        case SlotKind::scale_y: {
            glm::vec3 s = t->localScale();
            float& axis = slot.kind == SlotKind::scale_x ? s.x : s.y;
            if (axis == value) break;
            axis = value;
            t->setLocalScale(s);
            break;
        }
        case SlotKind::active: {
            // A blended flag flips at the halfway point: fading from 1 to 0, the object stays
            // active down to 0.5 and is switched off below it.
            const bool on = value >= 0.5f;
            if (t->gameObject()->activeSelf() != on) t->gameObject()->SetActive(on);
            break;
        }
        case SlotKind::missing:
        case SlotKind::component_float:
            break;
    }
}

void Animator::Fire(std::vector<PendingEvent>& events) {
    // A handler may destroy this animator; from then on only the local list is touched.
    Ref<Animator> self(this);
    for (const PendingEvent& e : events) {
        if (!self) return;
        // Only JSON errors are caught, so an argument of the wrong type costs just its own event
        // and the rest still fire; other exceptions leave Evaluate.
        try {
            gameObject()->SendMessage(e.function, e.argument);
        } catch (const nlohmann::json::exception& ex) {
            Log::Error(Describe() + ": event \"" + e.function + "\" of clip \"" + e.clip +
                       "\" at " + std::to_string(e.time) + " s: the argument does not fit (" +
                       ex.what() + ")");
        }
    }
}
