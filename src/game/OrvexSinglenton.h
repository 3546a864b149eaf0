/*
 * Keeps the shared instance of each type T in static members, a separate set for each T.
 * Components report their creation and destruction through _Awake and _Destroy, while
 * GetSinglenton answers from the stored instance, then from the loaded objects, then by creating
 * one. Both _Awake and the search pass through _AwakeSinglenton, whose flag holds back repeated
 * messages until the instance count falls to zero.
 */
#pragma once

#include <string>

#include "game/TypeName.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

// The per-type shared state of SinglentonKestrin<T>: the instance, how many T exist, and the
// root object under which auto-created singletons live.
template <class T>
class OrvexSinglenton {
public:
    static inline Ref<T> _instance;
    static inline int _GlobalInstanceCount = 0;
    static inline bool _awakeSinglentonCalled = false;
    static constexpr const char* autocreateRoomName = "AutoSinglentons";

    static std::string _myType() { return TypeNameOf<T>(); }

    // The instance; finds one among the loaded objects or, with `autoCreate`, makes one.
    static T* GetSinglenton(bool autoCreate) {
        if (_instance) return _instance.get();
        for (T* candidate : FindObjectsOfType<T>()) {
            if (!candidate->isSinglentonObject()) continue;
            // An object found here may not have had its own _Awake yet. It gets its message now,
            // and the flag keeps a later _Awake from sending it again.
            _AwakeSinglenton(candidate);
            _instance = candidate;
            return candidate;
        }
        if (!autoCreate) return nullptr;
        GameObject* go = GameObject::Create(ShortTypeName(_myType()));
        DontDestroyOnLoad(go);
        go->transform()->SetParent(AutoCreateRoot(), false);
        T* created = go->AddComponent<T>();
        Log::Warning("Create singlenton : " + _myType());
        if (!created) {
            Log::Error("Auto created object does not have component " + _myType());
            return nullptr;
        }
        _instance = created;
        return created;
    }

    // At creation of a T.
    static void _Awake(T* object) {
        _GlobalInstanceCount += 1;
        // A second T raises the count to 2, so it is logged but neither destroyed nor stored as
        // the instance.
        if (_GlobalInstanceCount < 2)
            _instance = object;
        else
            Log::Error("More than one instance of SinglentonKestrin" + _myType());
        _AwakeSinglenton(object);
    }

    // At destruction of a T.
    static void _Destroy(T*) {
        if (_GlobalInstanceCount > 0) _GlobalInstanceCount -= 1;
        // With two alive, losing one leaves the count at 1 and the flag set. Only the last one
        // clears the state, so a T made afterwards is awakened again.
        if (_GlobalInstanceCount == 0) {
            _awakeSinglentonCalled = false;
            _instance = nullptr;
        }
    }

    static void _AwakeSinglenton(T* object) {
        if (_awakeSinglentonCalled) return;
        _awakeSinglentonCalled = true;
        if (!object) {
            Log::Info("IT'S A TRAP");
            return;
        }
        object->gameObject()->SendMessage("AwakeSinglenton");
    }

    static Transform* AutoCreateRoot() {
        if (autoCreateRoot_) return autoCreateRoot_.get();
        // The cached root is separate for each T, so the lookup by name is what lets different
        // singleton types share one root object.
        GameObject* root = GameObject::Find(autocreateRoomName);
        if (!root) {
            root = GameObject::Create(autocreateRoomName);
            DontDestroyOnLoad(root);
        }
        autoCreateRoot_ = root->transform();
        return autoCreateRoot_.get();
    }

private:
    static inline Ref<Transform> autoCreateRoot_;
};
