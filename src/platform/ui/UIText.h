#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/render/TextStyle.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UITextLayout.h"

// A label in a user-interface rect; "Text" in data files. DejaVu Sans (or Bold) drawn at the
// resolution it appears at, aligned in its rect by `alignment`, broken at "\n" and, with
// `wrap`, at the rect's width. With `richText`, <size=N>, <b> and <color=#RRGGBB> tags style
// parts of it (see RichText). `fontSize` is the em size in canvas units: at the 1920 × 1080
// reference, body text is at least 28 and titles are bold.
class UIText : public UIGraphic {
public:
    template <class V>
    void Fields(V& v) {
        UIGraphic::Fields(v);
        v("text", text_);
        v("fontSize", fontSize_);
        v("bold", bold_);
        v("alignment", alignment_);
        v("lineSpacing", lineSpacing_);
        v("wrap", wrap_);
        v("richText", richText_);
    }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size > 0 ? size : fontSize_; }
    bool bold() const { return bold_; }
    void setBold(bool bold) { bold_ = bold; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor alignment) { alignment_ = alignment; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing) { lineSpacing_ = spacing; }
    bool wrap() const { return wrap_; }
    void setWrap(bool wrap) { wrap_ = wrap; }
    bool richText() const { return richText_; }
    void setRichText(bool rich) { richText_ = rich; }

    // A thin bar after the last character (text fields show it while they have the keyboard).
    void setCaret(bool visible, Color color = Color::FromHex(0x1B1C20)) {
        caretVisible_ = visible;
        caretColor_ = color;
    }
    bool caretVisible() const { return caretVisible_; }

    // The layout the text gets at `pixelsPerUnit` target pixels per canvas unit in a rect of
    // `width` canvas units, with faces from `fonts`.
    UITextLayout Layout(float pixelsPerUnit, float width,
                        const UITextLayout::FontSource& fonts) const;

    void Draw(const UIDrawContext& context) override;

private:
    std::string text_;
    float fontSize_ = 32.0f;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::middle_center;
    float lineSpacing_ = 1.0f;
    bool wrap_ = true;
    bool richText_ = true;
    bool caretVisible_ = false;
    Color caretColor_ = Color::FromHex(0x1B1C20);
};
