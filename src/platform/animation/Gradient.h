#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/scene/FieldCodec.h"

// A colour at `time` in 0..1; its alpha is ignored (alpha has keys of its own).
struct GradientColorKey {
    float time = 0;
    Color color = Color::White();
};

struct GradientAlphaKey {
    float time = 0;
    float alpha = 1;
};

// A designer's colour ramp over 0..1: colour and alpha each run in straight segments between
// their own keys and hold the first and last key's value outside them. Two keys at one time
// make a hard edge. Without colour keys the colour is white; without alpha keys alpha is 1.
class Gradient {
public:
    Gradient() = default;
    // Keys in non-decreasing time order.
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
        : colorKeys_(std::move(colorKeys)), alphaKeys_(std::move(alphaKeys)) {}

    // `time` is clamped to 0..1.
    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
        colorKeys_ = std::move(colorKeys);
        alphaKeys_ = std::move(alphaKeys);
    }

    friend bool operator==(const Gradient& a, const Gradient& b);

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

// In data files: {"colors": [[t, "#RRGGBB"], ...], "alphas": [[t, a], ...]}, both lists
// optional, times in 0..1 and in order.
template <>
struct FieldCodec<Gradient> : PlainCopy<Gradient> {
    static void Read(const nlohmann::json& j, Gradient& v, LoadContext& ctx);
    static nlohmann::json Write(const Gradient& v);
};
