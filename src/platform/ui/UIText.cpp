/*
 * Lays out the label's text in target pixels and draws it as textured triangles. Layout parses the
 * text into styled runs and hands them to UITextLayout; Draw calls it with the element's on-screen
 * scale, finds where the block's top-left corner goes, and maps glyph offsets through the
 * element's screen axes, so turned labels work too. Quads are collected while they share a font
 * page and submitted when the page changes. The caret comes last, at the position the last line
 * left behind.
 */
#include "platform/ui/UIText.h"

#include <cmath>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/RenderContext.h"

namespace {

// The caret is a bar about a twelfth of an em wide (at least a pixel), a line tall.
constexpr float kCaretWidth = 0.08f;

}  // namespace

UITextLayout UIText::Layout(float pixelsPerUnit, float width,
                            const UITextLayout::FontSource& fonts) const {
    auto runs = RichText::Parse(text_, fontSize_, bold_, richText_);
    // A width of 0 tells Build not to wrap; otherwise 200 canvas units at 1.5 pixels per unit wrap
    // at 300 pixels.
    float wrapWidth = wrap_ ? width * pixelsPerUnit : 0.0f;
    return UITextLayout::Build(runs, pixelsPerUnit, wrapWidth, lineSpacing_, fontSize_, bold_,
                               fonts);
}

void UIText::Draw(const UIDrawContext& context) {
    // An empty text still needs its caret when that is shown, and Build returns one empty line for
    // it to stand on.
    if (text_.empty() && !caretVisible_) return;
    Color base = DrawColor(context.groupAlpha);
    if (!(base.a > 0)) return;
    const UIPlacement& placement = context.placement;
    float ppu = placement.pixelsPerUnit();
    // The negated comparison turns NaN away too, before the divisions by ppu below.
    if (!(ppu > 0)) return;
    RenderContext& render = context.render;
    FontCache& cache = render.fonts();
    UITextLayout layout = Layout(ppu, placement.rect.width(), [&cache](bool bold, int pixelSize) {
        return cache.Get(bold, pixelSize);
    });
    if (layout.lines().empty()) return;

    // Where the block's top-left corner goes in the rect, in canvas units.
    const Rect& rect = placement.rect;
    // The code reads the enumerators as rows of three: value 5 is column 2, row 1, the middle
    // right.
    int column = static_cast<int>(alignment_) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(alignment_) / 3;     // 0 upper, 1 middle, 2 lower
    float blockHeight = layout.height() / ppu;
    // y grows upwards here. A block 60 units tall in a rect from -50 to 50 gets its top at 50, 30
    // or 10.
    float top = row == 0   ? rect.max.y
                : row == 1 ? rect.center().y + blockHeight * 0.5f
                           : rect.min.y + blockHeight;
    // Pixel offsets from the block's corner map onto the screen through the element's axes.
    glm::vec2 corner = placement.ToScreen({rect.min.x, top});
    glm::vec2 right = (placement.ToScreen({rect.min.x + 1.0f, top}) - corner) / ppu;
    glm::vec2 down = (placement.ToScreen({rect.min.x, top - 1.0f}) - corner) / ppu;
    // Upright text lands on whole pixels, so glyphs keep their hinted shapes.
    if (placement.upright()) corner = glm::round(corner);
    auto screen = [&](float x, float y) { return corner + right * x + down * y; };

    SDL_Texture* pageTexture = nullptr;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    auto submit = [&] {
        if (!indices.empty()) render.DrawTriangles(pageTexture, vertices, indices);
        vertices.clear();
        indices.clear();
    };
    auto quad = [&](glm::vec2 a, glm::vec2 b, Color color, glm::vec2 uvA, glm::vec2 uvB) {
        int first = static_cast<int>(vertices.size());
        vertices.push_back({screen(a.x, a.y), color, uvA});
        vertices.push_back({screen(b.x, a.y), color, {uvB.x, uvA.y}});
        vertices.push_back({screen(b.x, b.y), color, uvB});
        vertices.push_back({screen(a.x, b.y), color, {uvA.x, uvB.y}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(first + k);
    };

    float widthPx = rect.width() * ppu;
    float caretX = 0, caretTop = 0, caretBottom = 0;
    for (const UITextLayout::Line& line : layout.lines()) {
        // Column 0, 1 or 2 takes none, half or all of the free width: a 100-pixel line in 300
        // pixels starts at 0, 100 or 200.
        float lineX = std::round((widthPx - line.width) * 0.5f * static_cast<float>(column));
        float baseline = line.top + line.ascent;
        caretX = lineX + line.width;
        caretTop = line.top;
        caretBottom = line.top + line.height;
        for (const UITextLayout::Glyph& g : line.glyphs) {
            Font* font = cache.Get(g.bold, g.pixelSize);
            if (!font) return;
            Font::Glyph glyph = font->GetGlyph(g.ch);
            if (!glyph.drawable) continue;
            SDL_Texture* texture = font->page(glyph.page);
            if (texture != pageTexture) {
                submit();
                pageTexture = texture;
            }
            Color color = base;
            // A run's own colour is multiplied by the tint and its alpha by base.a, so a faded
            // label fades its coloured parts too.
            if (g.color)
                color = {g.color->r * tint().r, g.color->g * tint().g, g.color->b * tint().b,
                         base.a * g.color->a};
            float x0 = lineX + g.x + static_cast<float>(glyph.offsetX);
            float y0 =
                baseline - static_cast<float>(font->ascent()) + static_cast<float>(glyph.offsetY);
            const float pageSide = static_cast<float>(font->pageSize());
            glm::vec2 uvA(static_cast<float>(glyph.source.x) / pageSide,
                          static_cast<float>(glyph.source.y) / pageSide);
            glm::vec2 uvB(static_cast<float>(glyph.source.x + glyph.source.w) / pageSide,
                          static_cast<float>(glyph.source.y + glyph.source.h) / pageSide);
            quad({x0, y0},
                 {x0 + static_cast<float>(glyph.source.w), y0 + static_cast<float>(glyph.source.h)},
                 color, uvA, uvB);
        }
    }
    submit();
    if (caretVisible_) {
        pageTexture = nullptr;
        // A font size of 32 at 1 pixel per unit gives 2.56, rounded to 3.
        float w = std::max(1.0f, std::round(fontSize_ * ppu * kCaretWidth));
        Color caret = caretColor_.WithAlpha(caretColor_.a * context.groupAlpha);
        quad({caretX + 1.0f, caretTop}, {caretX + 1.0f + w, caretBottom}, caret, {0, 0}, {0, 0});
        submit();
    }
}
