#pragma once

#include "game/TypeName.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

// Base of the level editor's managers: the first T becomes the instance, later ones destroy
// themselves, and a temporary one is made when code asks before any exists.
template <class T>
class KestrinSingleton : public Component {
public:
    static T* instance() {
        if (!m_Instance && !shuttingDown && Application::isPlaying()) {
            m_Instance = FindObjectOfType<T>();
            if (!m_Instance) {
                std::string name = TypeNameOf<T>();
                Log::Warning("No instance of " + name + ", a temporary one is created.");
                m_Instance = GameObject::Create("Temp Instance of " + name)->AddComponent<T>();
            }
        }
        return m_Instance.get();
    }

    static inline Ref<T> m_Instance;
    static inline bool shuttingDown = false;

    void Awake() override {
        if (!m_Instance) {
            m_Instance = static_cast<T*>(this);
        } else if (m_Instance.get() != this) {
            Log::Error("Another instance of " + TypeNameOf<T>() +
                       " is already exist! Destroying self...");
            DestroyImmediate(gameObject());
        }
    }
    void OnDestroy() override {
        if (m_Instance.get() == this) m_Instance = nullptr;
    }
    void OnApplicationQuit() override {
        m_Instance = nullptr;
        shuttingDown = true;
    }
};
