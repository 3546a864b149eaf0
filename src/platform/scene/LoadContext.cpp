/*
 * Turns JSON text into loaded data while keeping track of the place being read, so that every
 * failure Load catches becomes one line naming file and field. Load parses the text and passes it
 * to the caller's read function; scopes entered there push and pop where_, and Fail builds its
 * message from that same list. References between objects are looked up from roots_, and work that
 * needs finished objects waits in deferred_ until ResolveDeferred. The caller must fill the roots
 * before it resolves.
 */
#include "platform/scene/LoadContext.h"

#include <cstring>

#include "platform/core/ComponentRegistry.h"
#include "platform/log/Printable.h"

namespace {

using nlohmann::json;

// An empty list gives an empty string, which Fail tests to leave the place out of its message.
std::string JoinPath(const std::vector<std::string>& parts) {
    std::string where;
    for (const std::string& part : parts) {
        if (!where.empty()) where += " / ";
        // Parts may be keys from the file: as long and as strange as its author liked.
        where += Printable(part);
    }
    return where;
}

// The library's message without its "[json.exception.type_error.302] " tag.
std::string LibraryMessage(const json::exception& e) {
    const char* text = e.what();
    // Cuts after the first "] " only when the text opens with a bracket; other messages pass
    // through whole.
    if (const char* end = std::strstr(text, "] "); text[0] == '[' && end) text = end + 2;
    return Printable(text);
}

// Follows the parser through the document, so that a number the parser refuses (1e400) is
// reported at its field.
class ParsePath {
public:
    // Returning true tells the parser to keep each value; the callback only watches. The refused
    // number raises no value event, so the frames still point at it when the parser throws.
    bool operator()(int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
                frames_.push_back({false, 0, ""});
                break;
            case json::parse_event_t::array_start:
                frames_.push_back({true, 0, ""});
                break;
            case json::parse_event_t::key:
                // The key stays in its frame until the next one replaces it, so it names the
                // member whose value is being parsed.
                frames_.back().key = parsed.get<std::string>();
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                frames_.pop_back();
                // A closed list or object is itself one item of the list around it, so the
                // parent's index moves on once the inner frame is gone.
                NextItem();
                break;
            case json::parse_event_t::value:
                NextItem();
                break;
        }
        return true;
    }

    std::vector<std::string> Parts() const {
        std::vector<std::string> parts;
        for (const Frame& f : frames_) {
            // For {"a": [1, 2, 1e400]} the frames are an object at key "a" and an array whose
            // index was raised twice, which gives "a" and "[2]". An object that has met no key yet
            // adds nothing.
            if (f.array)
                parts.push_back("[" + std::to_string(f.index) + "]");
            else if (!f.key.empty())
                parts.push_back(f.key);
        }
        return parts;
    }

private:
    struct Frame {
        bool array;
        std::size_t index;
        std::string key;
    };
    void NextItem() {
        // Does nothing for members of an object, which are told apart by key, or when the
        // document's outermost value has just ended.
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }
    std::vector<Frame> frames_;
};

}  // namespace

std::string LoadContext::Where() const {
    return JoinPath(where_);
}

void LoadContext::Fail(std::string_view problem) const {
    std::string message = Printable(file_);
    std::string where = Where();
    if (!where.empty()) message += ": " + where;
    message += ": ";
    // Values inside `problem` are quoted (and cut short) by whoever wrote it.
    message += Printable(problem, std::string_view::npos);
    throw LoadError(message);
}

bool LoadContext::Load(std::string_view text,
                       const std::function<void(const nlohmann::json&)>& read, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    json data;
    try {
        data = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // Syntax errors carry their line and column, which place them better than a field.
        return fail(Printable(file_) + ": not valid JSON (" + LibraryMessage(e) + ")");
    } catch (const json::exception& e) {
        // Rare, and only then is the document read again, following the parser to the field
        // (following it every time would slow down every load).
        ParsePath path;
        try {
            // std::ref is needed because the parser takes its callback by value: a copy would
            // collect the frames and leave path empty.
            json again = json::parse(text.begin(), text.end(), std::ref(path));
        } catch (const json::exception&) {
        }
        // Puts the rebuilt path where Fail looks for it. Fail always throws, so this branch
        // returns false and never goes on to read.
        where_ = path.Parts();
        try {
            Fail(LibraryMessage(e));
        } catch (const LoadError& located) {
            return fail(located.what());
        }
    }
    try {
        read(data);
    } catch (const LoadError& e) {
        return fail(e.what());
    } catch (const json::exception& e) {
        try {
            // where_ still holds the failing field here, because a Scope destroyed by an exception
            // leaves its part in place.
            Fail(LibraryMessage(e));
        } catch (const LoadError& located) {
            return fail(located.what());
        }
    }
    return true;
}

void LoadContext::Defer(std::function<void()> fixup) {
    // The place is stored with the fix-up, since by the time it runs where_ has moved on and would
    // name the wrong field.
    deferred_.push_back({where_, std::move(fixup)});
}

void LoadContext::ResolveDeferred() {
    std::vector<Deferred> pending;
    // Emptying deferred_ first lets a fix-up call Defer without changing the list being walked;
    // what it adds waits for the next call.
    pending.swap(deferred_);
    auto saved = where_;
    for (Deferred& d : pending) {
        where_ = d.where;
        d.fixup();
    }
    // Reached only when all fix-ups succeed. After a throw where_ keeps the failing field for Load
    // to report.
    where_ = saved;
}

GameObject* LoadContext::FindObject(std::string_view reference, std::string& component) const {
    // "@Player/arm:Rigidbody" gives component "Rigidbody", root name "Player" and rest "arm".
    // Without a colon, or without a slash, the matching part is empty. A reference that lacks the
    // "@" returns before component is set.
    if (reference.empty() || reference[0] != '@') return nullptr;
    reference.remove_prefix(1);
    std::size_t colon = reference.find(':');
    component = colon == std::string_view::npos ? "" : std::string(reference.substr(colon + 1));
    std::string_view path = reference.substr(0, colon);
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    for (GameObject* root : roots_) {
        if (root->name() != rootName) continue;
        Transform* t = rest.empty() ? root->transform() : root->transform()->Find(rest);
        // When several roots share the name, one without the wanted child is passed over and the
        // next is tried.
        if (t) return t->gameObject();
    }
    return nullptr;
}

Component* LoadContext::FindComponentByTypeName(GameObject* go, std::string_view type) const {
    if (type == "Transform") return go->transform();
    auto& registry = ComponentRegistry::instance();
    for (const auto& c : go->components()) {
        if (!c) continue;
        const ComponentTypeInfo* info = registry.Find(*c);
        // Compares the registered name of the component's own type, so naming a base class finds
        // nothing.
        if (info && info->name == type) return c.get();
    }
    return nullptr;
}
