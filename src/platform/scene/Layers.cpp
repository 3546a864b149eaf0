/*
 * Keeps the table of 32 layer names and the list of tags, and converts layer masks to and from
 * JSON with them. Load checks a data file against the layer numbers compiled into the code and
 * replaces both tables only when the whole file is valid. The mask codec goes through NameToLayer
 * and LayerToName, so what it reads and writes depends on the tables in force at that moment.
 */
#include "platform/scene/Layers.h"

#include "platform/resources/DataFile.h"

namespace {
struct Expected {
    Layer layer;
    const char* name;
};
// Layers the code refers to by number. Load insists that the file has the same name at each of
// these positions, and NameToLayer falls back on this list.
constexpr Expected kCodeLayers[] = {
    {Layer::Default, "Default"},   {Layer::TransparentFX, "TransparentFX"},
    {Layer::IgnoreRaycast, "Ignore Raycast"}, {Layer::Water, "Water"},
    {Layer::UI, "UI"},             {Layer::Ground, "Ground"},
    {Layer::Player, "Player"},     {Layer::Enemy, "Enemy"},
    {Layer::Grab, "Grab"},         {Layer::PlayerLimb, "PlayerLimb"},
    {Layer::EnemyLimb, "EnemyLimb"}, {Layer::Trigger, "Trigger"},
    {Layer::Editor, "Editor"},
};
}  // namespace

bool Layers::Load(const std::string& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = file + ": " + why;
        return false;
    };
    std::string text;
    if (!DataFile::Read(file, file, text, error, "cannot be read")) return false;
    // With exceptions turned off, a syntax error comes back as a discarded value, tested on the
    // next line.
    nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) return fail("is not a JSON object");
    auto layers = data.find("layers");
    if (layers == data.end() || !layers->is_array() || layers->size() > 32)
        return fail("\"layers\" must be a list of at most 32 names");
    // Always 32 entries, so lookups can index any layer; positions the file leaves out stay empty.
    std::vector<std::string> names(32);
    for (std::size_t i = 0; i < layers->size(); ++i) {
        if (!(*layers)[i].is_string()) return fail("layers[" + std::to_string(i) + "] is not a name");
        names[i] = (*layers)[i].get<std::string>();
    }
    // A list too short to reach one of these layers fails here as well, because its name is still
    // empty.
    for (const Expected& e : kCodeLayers)
        if (names[static_cast<int>(e.layer)] != e.name)
            return fail("layer " + std::to_string(static_cast<int>(e.layer)) + " must be \"" +
                        e.name + "\"");
    std::vector<std::string> tags;
    if (auto t = data.find("tags"); t != data.end()) {
        if (!t->is_array()) return fail("\"tags\" must be a list of names");
        for (std::size_t i = 0; i < t->size(); ++i) {
            if (!(*t)[i].is_string()) return fail("tags[" + std::to_string(i) + "] is not a name");
            tags.push_back((*t)[i].get<std::string>());
        }
    }
    // Reached only after every check has passed, so a failed Load leaves the earlier names and
    // tags in place.
    names_ = std::move(names);
    tags_ = std::move(tags);
    return true;
}

int Layers::NameToLayer(std::string_view name) {
    // Unused layers have empty names, so without this an empty name would match the first of them.
    if (name.empty()) return -1;
    // If two layers share a name, the lower number wins.
    for (int i = 0; i < 32; ++i)
        if (names_[i] == name) return i;
    // Before the file is read the code's own names still work.
    for (const Expected& e : kCodeLayers)
        if (name == e.name) return static_cast<int>(e.layer);
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return "";
    return names_[layer];
}

bool Layers::IsTag(std::string_view tag) {
    // These three count as tags whether or not the file lists them.
    if (tag == "Untagged" || tag == "MainCamera" || tag == "Player") return true;
    for (const std::string& t : tags_)
        if (t == tag) return true;
    return false;
}

const std::vector<std::string>& Layers::tags() { return tags_; }

void FieldCodec<LayerMask>::Read(const nlohmann::json& j, LayerMask& v, LoadContext& ctx) {
    if (j.is_number_unsigned() || j.is_number_integer()) {
        // A number is taken as raw bits, keeping the low 32: -1 sets every layer.
        v.value = static_cast<std::uint32_t>(j.get<std::int64_t>());
        return;
    }
    if (!j.is_array()) ctx.Fail("expected a list of layer names");
    LayerMask mask;
    for (const auto& item : j) {
        if (!item.is_string()) ctx.Fail("expected a list of layer names");
        int layer = Layers::NameToLayer(item.get<std::string>());
        if (layer < 0) ctx.Fail("unknown layer \"" + item.get<std::string>() + "\"");
        // Names combine into one mask: layers 0 and 3 give 1 | 8 = 9. An empty list gives 0.
        mask.value |= 1u << layer;
    }
    v = mask;
}

nlohmann::json FieldCodec<LayerMask>::Write(const LayerMask& v) {
    nlohmann::json names = nlohmann::json::array();
    for (int i = 0; i < 32; ++i) {
        if (!v.Contains(i)) continue;
        std::string name = Layers::LayerToName(i);
        // One unnamed layer makes the whole mask go out as a number, which Read also accepts, so
        // no bit is lost.
        if (name.empty()) return v.value;
        names.push_back(name);
    }
    return names;
}
