#pragma once

// A run start from the controls: the run force chosen on the charge (0..1).
struct RunStartEventParams {
    float runForce = 0.0f;
};
