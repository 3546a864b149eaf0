#include "platform/ui/RichText.h"

#include <charconv>
#include <cstdlib>

#include "platform/render/TextLayout.h"

namespace {

struct Style {
    float size;
    bool bold;
    std::optional<Color> color;
};

std::optional<float> ParseSize(std::string_view value) {
    if (value.empty()) return std::nullopt;
    std::string copy(value);
    char* end = nullptr;
    float size = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !(size > 0)) return std::nullopt;
    return size;
}

std::optional<Color> ParseColor(std::string_view value) {
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    if (value[0] != '#') return std::nullopt;
    unsigned hex = 0;
    auto [ptr, ec] = std::from_chars(value.data() + 1, value.data() + value.size(), hex, 16);
    if (ec != std::errc() || ptr != value.data() + value.size()) return std::nullopt;
    return Color::FromHex(hex, value.size() == 9);
}

std::string Narrow(const std::u32string& text) {
    std::string out;
    for (char32_t ch : text) out.push_back(ch < 0x80 ? static_cast<char>(ch) : '?');
    return out;
}

}  // namespace

std::vector<RichText::Run> RichText::Parse(std::string_view utf8, float size, bool bold,
                                           bool rich) {
    std::u32string text = TextLayout::DecodeUtf8(utf8);
    std::vector<Run> runs;
    if (!rich) {
        if (!text.empty()) runs.push_back({text, size, bold, std::nullopt});
        return runs;
    }
    // One stack per tag kind, so that </b> closes the innermost <b> whatever lies between.
    const Style base{size, bold, std::nullopt};
    std::vector<float> sizes;
    int boldDepth = 0;
    std::vector<Color> colors;
    auto current = [&]() -> Style {
        Style s = base;
        if (!sizes.empty()) s.size = sizes.back();
        if (boldDepth > 0) s.bold = true;
        if (!colors.empty()) s.color = colors.back();
        return s;
    };
    std::u32string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        Style s = current();
        runs.push_back({pending, s.size, s.bold, s.color});
        pending.clear();
    };

    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == U'<') {
            std::size_t close = text.find(U'>', i + 1);
            if (close != std::u32string::npos) {
                std::string tag = Narrow(text.substr(i + 1, close - i - 1));
                bool handled = true;
                if (tag.rfind("size=", 0) == 0) {
                    if (auto value = ParseSize(std::string_view(tag).substr(5))) {
                        flush();
                        sizes.push_back(*value);
                    } else {
                        handled = false;
                    }
                } else if (tag.rfind("color=", 0) == 0) {
                    if (auto value = ParseColor(std::string_view(tag).substr(6))) {
                        flush();
                        colors.push_back(*value);
                    } else {
                        handled = false;
                    }
                } else if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/size" && !sizes.empty()) {
                    flush();
                    sizes.pop_back();
                } else if (tag == "/color" && !colors.empty()) {
                    flush();
                    colors.pop_back();
                } else if (tag == "/b" && boldDepth > 0) {
                    flush();
                    --boldDepth;
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        pending.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}
