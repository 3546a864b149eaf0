/*
 * Samples colour ramps, compares them and converts them to and from JSON. Colour and alpha live in
 * separate key lists, and Evaluate runs Locate on each in turn, then blends the two keys it points
 * at. Locate walks the keys front to back and so depends on time order, which the codec's Read
 * checks key by key before it hands both lists to SetKeys.
 */
#include "platform/animation/Gradient.h"

#include <cmath>
#include <cstdio>

#include "platform/math/Mathf.h"

namespace {

// The segment of `keys` that holds `t` and how far along it t lies; keys are non-empty.
template <class Key>
std::pair<std::size_t, float> Locate(const std::vector<Key>& keys, float t) {
    if (t < keys.front().time) return {0, 0.0f};
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const float t0 = keys[i].time, t1 = keys[i + 1].time;
        // The strict comparison passes over a segment that ends at t, so at a hard edge the later
        // key wins: keys at 0, 0.5, 0.5, 1 and t = 0.5 give {2, 0}. Between keys at 0.2 and 0.6, t
        // = 0.5 gives {0, 0.75}.
        if (t < t1) return {i, t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f};
    }
    return {keys.size() - 1, 0.0f};
}

}  // namespace

Color Gradient::Evaluate(float time) const {
    const float t = Mathf::Clamp01(time);
    Color result = Color::White();
    if (!colorKeys_.empty()) {
        auto [i, f] = Locate(colorKeys_, t);
        const Color& a = colorKeys_[i].color;
        // The last key has no next one, so b falls back to the same key and the blend changes
        // nothing.
        const Color& b = colorKeys_[i + 1 < colorKeys_.size() ? i + 1 : i].color;
        // Sets alpha to 1 along with the colour, so the alpha keys have to be applied after this.
        result = {Mathf::LerpUnclamped(a.r, b.r, f), Mathf::LerpUnclamped(a.g, b.g, f),
                  Mathf::LerpUnclamped(a.b, b.b, f), 1.0f};
    }
    if (!alphaKeys_.empty()) {
        auto [i, f] = Locate(alphaKeys_, t);
        const float a = alphaKeys_[i].alpha;
        const float b = alphaKeys_[i + 1 < alphaKeys_.size() ? i + 1 : i].alpha;
        result.a = Mathf::LerpUnclamped(a, b, f);
    }
    return result;
}

// Exact comparison of the keys, not of the ramps they draw. Colour alpha is left out because
// Evaluate ignores it.
bool operator==(const Gradient& a, const Gradient& b) {
    if (a.colorKeys_.size() != b.colorKeys_.size() || a.alphaKeys_.size() != b.alphaKeys_.size())
        return false;
    for (std::size_t i = 0; i < a.colorKeys_.size(); ++i) {
        const Color& x = a.colorKeys_[i].color;
        const Color& y = b.colorKeys_[i].color;
        if (a.colorKeys_[i].time != b.colorKeys_[i].time || x.r != y.r || x.g != y.g || x.b != y.b)
            return false;
    }
    for (std::size_t i = 0; i < a.alphaKeys_.size(); ++i)
        if (a.alphaKeys_[i].time != b.alphaKeys_[i].time ||
            a.alphaKeys_[i].alpha != b.alphaKeys_[i].alpha)
            return false;
    return true;
}

namespace {

float ReadKeyTime(const nlohmann::json& key, float previous, std::size_t index, LoadContext& ctx) {
    float t = field_detail::NumberAt(key, 0, ctx);
    if (!(t >= 0.0f && t <= 1.0f)) ctx.Fail("key time must lie in 0..1");
    // Equal times pass, which is what allows hard edges. `previous` means nothing for the first
    // key.
    if (index > 0 && t < previous) ctx.Fail("keys must be in time order");
    return t;
}

// Hex when every channel is a whole byte, so designer-written colours stay as written.
nlohmann::json WriteRgb(const Color& c) {
    auto byte = [](float f) { return static_cast<int>(std::lround(f * 255.0f)); };
    // A channel is exact if rounding to a byte and back gives the same float: 1 becomes 255 and
    // returns as 1, while 0.5 becomes 128 and returns as about 0.502, so that colour is written as
    // three numbers.
    auto exact = [&](float f) { return f >= 0 && f <= 1 && byte(f) / 255.0f == f; };
    if (!exact(c.r) || !exact(c.g) || !exact(c.b)) return {c.r, c.g, c.b};
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return std::string(buffer);
}

}  // namespace

void FieldCodec<Gradient>::Read(const nlohmann::json& j, Gradient& v, LoadContext& ctx) {
    if (!j.is_object())
        ctx.Fail("expected {\"colors\": [[t, \"#RRGGBB\"], ...], \"alphas\": [[t, a], ...]}");
    // Keys gather in locals, so a failure part-way leaves v as it was. A list absent from the file
    // ends up empty and replaces v's old keys.
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& name = it.key();
        if (name != "colors" && name != "alphas") ctx.Fail("unknown field " + Quoted(name));
        auto field = ctx.Enter(name);
        const nlohmann::json& list = *it;
        if (!list.is_array()) ctx.Fail("expected a list of keys");
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto item = ctx.EnterIndex(i);
            const nlohmann::json& key = list[i];
            if (!key.is_array() || key.size() != 2)
                ctx.Fail(name == "colors" ? "expected a key [t, \"#RRGGBB\"]"
                                          : "expected a key [t, a]");
            if (name == "colors") {
                GradientColorKey k;
                k.time = ReadKeyTime(key, colors.empty() ? 0 : colors.back().time, i, ctx);
                {
                    auto colour = ctx.Enter("colour");
                    FieldCodec<Color>::Read(key[1], k.color, ctx);
                }
                k.color.a = 1;
                colors.push_back(k);
            } else {
                GradientAlphaKey k;
                k.time = ReadKeyTime(key, alphas.empty() ? 0 : alphas.back().time, i, ctx);
                k.alpha = field_detail::NumberAt(key, 1, ctx);
                if (!(k.alpha >= 0.0f && k.alpha <= 1.0f)) ctx.Fail("alpha must lie in 0..1");
                alphas.push_back(k);
            }
        }
    }
    v.SetKeys(std::move(colors), std::move(alphas));
}

nlohmann::json FieldCodec<Gradient>::Write(const Gradient& v) {
    nlohmann::json colors = nlohmann::json::array();
    // The first element is a number, so nlohmann reads the inner braces as an array; in the return
    // below, pairs led by strings become an object.
    for (const GradientColorKey& k : v.colorKeys()) colors.push_back({k.time, WriteRgb(k.color)});
    nlohmann::json alphas = nlohmann::json::array();
    for (const GradientAlphaKey& k : v.alphaKeys()) alphas.push_back({k.time, k.alpha});
    return {{"colors", colors}, {"alphas", alphas}};
}
