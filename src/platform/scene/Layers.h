#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/FieldCodec.h"

// Layer and tag names, read from assets/layers.json. Data files use the names; code uses the
// Layer enumeration, whose values must match the file's order (checked at load).
enum class Layer : int {
    Default = 0,
    TransparentFX = 1,
    IgnoreRaycast = 2,
    Water = 4,
    UI = 5,
    Ground = 8,
    Player = 9,
    Enemy = 10,
    Grab = 11,
    PlayerLimb = 12,
    EnemyLimb = 13,
    Trigger = 14,
    Editor = 15,
};

class Layers {
public:
    // Reads the names; returns false with a message naming the file and entry.
    static bool Load(const std::string& file, std::string* error);
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer.
    static std::string LayerToName(int layer);
    static bool IsTag(std::string_view tag);
    static const std::vector<std::string>& tags();

private:
    static inline std::vector<std::string> names_ = std::vector<std::string>(32);
    static inline std::vector<std::string> tags_;
};

// A set of layers as a bit mask (bit n = layer n). Reads as a list of names or a number.
struct LayerMask {
    std::uint32_t value = 0;

    static LayerMask Of(std::initializer_list<Layer> layers) {
        LayerMask m;
        for (Layer l : layers) m.value |= 1u << static_cast<int>(l);
        return m;
    }
    static LayerMask Everything() { return {0xFFFFFFFFu}; }
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

template <>
struct FieldCodec<LayerMask> : PlainCopy<LayerMask> {
    static void Read(const nlohmann::json& j, LayerMask& v, LoadContext& ctx);
    static nlohmann::json Write(const LayerMask& v);
};
