/*
 * Gives tests two components: one logs its lifecycle hooks to a journal shared by the whole
 * process, the other offers references, plain values and callable methods. Each passes its fields
 * by name to a visitor, and the registration function ties the types and methods to strings. The
 * journal is never emptied here, so a test that compares it whole must clear it first.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/Register.h"

// Writes "<object>.<hook>" for every hook it receives into one shared journal.
class HookRecorder : public Component {
public:
    static std::vector<std::string>& journal() {
        static std::vector<std::string> lines;
        return lines;
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    int value = 0;
    template <class V>
    void Fields(V& v) {
        v("value", value);
    }

private:
    void Note(const char* hook) { journal().push_back(gameObject()->name() + "." + hook); }
};

// Holds references for load and copy tests.
class Linker : public Component {
public:
    Ref<GameObject> object;
    Ref<Transform> transform;
    Ref<HookRecorder> recorder;
    std::vector<Ref<GameObject>> many;
    float speed = 1.5f;
    glm::vec3 offset{0.0f};
    Color tint = Color::White();
    std::string label = "none";
    // Left out of Fields, so a visitor never sees the count; Ping followed by Add(3) takes it from
    // 0 to 4.
    int calls = 0;
    void Ping() { ++calls; }
    void Add(int n) { calls += n; }

    template <class V>
    void Fields(V& v) {
        v("object", object);
        v("transform", transform);
        v("recorder", recorder);
        v("many", many);
        v("speed", speed);
        v("offset", offset);
        v("tint", tint);
        v("label", label);
    }
};

inline void RegisterTestComponents() {
    RegisterComponent<HookRecorder>("HookRecorder");
    RegisterComponent<Linker>("Linker").Method("Ping", &Linker::Ping).Method("Add", &Linker::Add);
}
