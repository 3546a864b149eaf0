#pragma once

// Something the back key (Escape) closes, such as an open menu.
class ICloseEventHandler {
public:
    virtual ~ICloseEventHandler() = default;
    virtual void CloseEvent() = 0;
};
