#pragma once

#include "platform/core/GameObject.h"

// A designer-set pointer to the component that provides interface T on some object.
template <class T>
class InterfaceEntity : public Component {
public:
    Ref<GameObject> holder;
    Ref<Component> interfaceComponent;

    T* GetInterface() const { return dynamic_cast<T*>(interfaceComponent.get()); }

    template <class V>
    void Fields(V& v) {
        v("holder", holder);
        v("interfaceComponent", interfaceComponent);
    }
};
