/*
 * Turns physics callbacks into a list of events that a test can count and search once stepping is
 * done. Each callback adds one entry at the end, so the list's order is the order of arrival.
 * Kinds are matched as whole strings: asking for "enter" leaves out "trigger enter" and "2d
 * enter".
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsSystem.h"

// Writes down every physics callback its object receives, with the step it arrived after.
class ContactRecorder : public Component {
public:
    struct Event {
        std::string kind;   // "enter", "stay", "exit", "trigger enter", ..., "break"
        std::string other;  // the other object's name
        long long step = 0;
        Collision collision;  // a copy, for collision events
        // Set for "break" events alone; other kinds keep 0.
        float breakForce = 0.0f;
        Collision2D collision2D;  // a copy, for flat-world collision events
    };
    std::vector<Event> events;
    // Called inside OnCollisionEnter, for tests that act from a callback.
    std::function<void(const Collision&)> onEnter;

    void OnCollisionEnter(const Collision& c) override {
        // Recorded first, so onEnter already finds this event at the end of the list.
        Note("enter", c);
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay(const Collision& c) override { Note("stay", c); }
    void OnCollisionExit(const Collision& c) override { Note("exit", c); }
    void OnTriggerEnter(Collider& other) override { NoteTrigger("trigger enter", other); }
    void OnTriggerStay(Collider& other) override { NoteTrigger("trigger stay", other); }
    void OnTriggerExit(Collider& other) override { NoteTrigger("trigger exit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override { Note2D("2d enter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Note2D("2d stay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Note2D("2d exit", c); }
    void OnTriggerEnter2D(Collider2D& other) override { NoteTrigger("2d trigger enter", other); }
    void OnTriggerStay2D(Collider2D& other) override { NoteTrigger("2d trigger stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { NoteTrigger("2d trigger exit", other); }
    void OnJointBreak(float force) override {
        Event e;
        e.kind = "break";
        e.step = Step();
        e.breakForce = force;
        events.push_back(e);
    }

    int Count(const std::string& kind) const {
        int n = 0;
        for (const Event& e : events) n += e.kind == kind;
        return n;
    }
    // The pointer leads into the events vector: a further callback or a clear can leave it
    // dangling, so fetch it after stepping. Null means no such event.
    const Event* First(const std::string& kind) const {
        for (const Event& e : events)
            if (e.kind == kind) return &e;
        return nullptr;
    }
    const Event* Last(const std::string& kind) const {
        // Searches from the back; &*it turns the reverse iterator into a plain pointer to its
        // event.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->kind == kind) return &*it;
        return nullptr;
    }

private:
    static long long Step() {
        PhysicsSystem* s = PhysicsSystem::instance();
        // -1 marks an event noted while no physics system exists.
        return s ? s->stepCount() : -1;
    }
    void Note(const char* kind, const Collision& c) {
        // The values follow the order of Event's fields, so reordering the struct means changing
        // this line too.
        events.push_back({kind, c.gameObject ? c.gameObject->name() : "?", Step(), c, 0.0f, {}});
    }
    void Note2D(const char* kind, const Collision2D& c) {
        Event e;
        e.kind = kind;
        e.other = c.gameObject ? c.gameObject->name() : "?";
        e.step = Step();
        e.collision2D = c;
        events.push_back(e);
    }
    // The base type lets both collider families share this helper. Neither collision copy is
    // filled in for a trigger.
    void NoteTrigger(const char* kind, const ColliderBase& other) {
        Event e;
        e.kind = kind;
        e.other = other.gameObject()->name();
        e.step = Step();
        events.push_back(e);
    }
};
