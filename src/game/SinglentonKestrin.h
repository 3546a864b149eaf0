#pragma once

#include "game/ISinglentonKestrin.h"
#include "game/OrvexSinglenton.h"
#include "platform/core/Component.h"

// Base of a component type T with one shared instance that is found or created on first
// access. Subclasses overriding Awake or OnDestroy call these first.
template <class T>
class SinglentonKestrin : public Component, public ISinglentonKestrin {
public:
    static T* instance() { return OrvexSinglenton<T>::GetSinglenton(true); }
    static T* InstanceIfExist() { return OrvexSinglenton<T>::GetSinglenton(false); }
    static void ActivateSinglentonInstance() { OrvexSinglenton<T>::GetSinglenton(true); }

    bool isSinglentonObject() const override { return true; }

    void Awake() override {
        if (isSinglentonObject()) OrvexSinglenton<T>::_Awake(static_cast<T*>(this));
    }
    void OnDestroy() override {
        if (isSinglentonObject()) OrvexSinglenton<T>::_Destroy(static_cast<T*>(this));
    }
};
