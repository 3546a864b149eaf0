#pragma once

// A subsystem of the engine that takes part in every frame (physics, animation, drawing,
// audio). The frame driver calls the hooks in this order, each once per frame except
// FixedStep, which runs after every round of FixedUpdate.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    // One physics step of Time::fixedDeltaTime(), then its contact callbacks.
    virtual void FixedStep() {}
    // After Update and the routines: animators advance and raise their events here.
    virtual void AfterUpdate() {}
    // After LateUpdate, in the order the systems were added (the drawing system draws here).
    virtual void Render() {}
    // Once every system has rendered, before the end-of-frame routines.
    virtual void AfterRender() {}
    // After the end-of-frame routines and the frame's destruction.
    virtual void EndFrame() {}
    // The loaded scene is about to be replaced, or the engine is shutting down.
    virtual void Reset() {}
    // Whether this system puts a picture on screen or in a target this frame; work done only
    // for the picture (poses between physics steps) is skipped when no system does.
    virtual bool drawsFrames() const { return false; }
};
