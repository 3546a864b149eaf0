#pragma once

// Marks a component as one of the shared singleton managers.
class ISinglentonKestrin {
public:
    virtual ~ISinglentonKestrin() = default;
    virtual bool isSinglentonObject() const = 0;
};
