#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextStyle.h"

// Text standing in the world (signs, labels over objects), drawn with DejaVu at the
// resolution it appears on screen, anchored at the object's position and turned with it.
class TextRenderer : public Renderer {
public:
    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("text", text_);
        v("fontSize", fontSize_);
        v("bold", bold_);
        v("color", color_);
        v("anchor", anchor_);
        v("lineSpacing", lineSpacing_);
        v("wrapWidth", wrapWidth_);
    }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    // The em size in world units, before the transform's scale.
    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size > 0 ? size : fontSize_; }
    bool bold() const { return bold_; }
    void setBold(bool bold) { bold_ = bold; }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    TextAnchor anchor() const { return anchor_; }
    void setAnchor(TextAnchor anchor) { anchor_ = anchor; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing) { lineSpacing_ = spacing; }
    // World units; 0 for no wrapping.
    float wrapWidth() const { return wrapWidth_; }
    void setWrapWidth(float width) { wrapWidth_ = width < 0 ? 0 : width; }

    void Draw(RenderContext& context) override;

private:
    std::string text_;
    float fontSize_ = 0.5f;
    bool bold_ = false;
    Color color_ = Color::FromHex(0x1B1C20);
    TextAnchor anchor_ = TextAnchor::middle_center;
    float lineSpacing_ = 1;
    float wrapWidth_ = 0;
};
