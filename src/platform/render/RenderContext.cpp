/*
 * Maps shapes, sprites and text from world or screen units to target pixels and draws them through
 * SDL. BeginCamera or BeginScreen sets the mapping and the clip rect for later draws, between
 * BeginFrame and EndFrame. Triangles and text gather in a batch that Flush submits; upright
 * textured quads and vertical gradients are drawn at once, after a Flush so that the order on
 * screen holds. Sprite textures come from a cache keyed by sprite and resolution. A pass between
 * BeginOccluders and EndOccluders notes opaque rectangles, so that later drawing can leave out
 * what they cover.
 */
#include "platform/render/RenderContext.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLayout.h"

namespace {

// A sprite texture nobody drew for this many frames is let go (it is cheap to make again).
constexpr std::uint64_t kTextureIdleFrames = 600;
// Resolution steps for redrawn sprites: a quarter octave, so a texture is never more than
// about 9 % larger or smaller than it appears.
constexpr float kStepsPerOctave = 4;
constexpr int kMaxTextureSide = 2048;

// Clamps before scaling, so out-of-range colours saturate instead of wrapping: 1.2 gives 255 and
// 0.5 gives 128.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

SDL_Color ToSdl(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

glm::vec2 Apply(const glm::mat4& m, glm::vec2 p) {
    glm::vec4 r = m * glm::vec4(p, 0.0f, 1.0f);
    return {r.x, r.y};
}

// How much `m` scales lengths in the plane (the square root of its area scale).
float PlaneScale(const glm::mat4& m) {
    // A stretch of 3 by 12 has determinant 36 and gives 6; a mirrored matrix has a negative one,
    // hence the absolute value.
    float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    return std::sqrt(std::abs(det));
}

// When triangles a and b (three indices each, into `v`) are the two halves of an upright
// rectangle showing a whole texture upright (or mirrored), rewrites them as (top-left, top-right,
// bottom-right) and (top-left, bottom-right, bottom-left). The software renderer blits such
// a pair as one scaled rectangle; any other split goes through its triangle filler, which
// leaves out the last row and column of the texture (round sprites come out with flat right
// and bottom edges) and lets a stretched backdrop show a one-pixel seam.
void SplitRectangleAlongFallingDiagonal(const std::vector<SDL_Vertex>& v, int* a, int* b) {
    // Two triangles that share an edge have two indices in common. Quads built with separate
    // vertices for each triangle do not match and stay as they are.
    int shared = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) shared += a[i] == b[j];
    if (shared != 2) return;
    int corners[4] = {a[0], a[1], a[2], -1};
    for (int j = 0; j < 3; ++j)
        if (b[j] != a[0] && b[j] != a[1] && b[j] != a[2]) corners[3] = b[j];
    float left = 1e30f, right = -1e30f, top = 1e30f, bottom = -1e30f;
    for (int c : corners) {
        left = std::min(left, v[c].position.x);
        right = std::max(right, v[c].position.x);
        top = std::min(top, v[c].position.y);
        bottom = std::max(bottom, v[c].position.y);
    }
    if (!(left < right) || !(top < bottom)) return;
    int tl = -1, tr = -1, br = -1, bl = -1;
    for (int c : corners) {
        const SDL_FPoint p = v[c].position;
        // The comparison is exact, so a slightly turned rectangle leaves a place at -1 and is not
        // rewritten.
        const bool atLeft = p.x == left, atRight = p.x == right;
        const bool atTop = p.y == top, atBottom = p.y == bottom;
        if (atLeft && atTop)
            tl = c;
        else if (atRight && atTop)
            tr = c;
        else if (atRight && atBottom)
            br = c;
        else if (atLeft && atBottom)
            bl = c;
    }
    if (tl < 0 || tr < 0 || br < 0 || bl < 0) return;
    // The corners the two triangles share must be a diagonal, or they do not tile the box.
    auto inBoth = [&](int c) {
        return (a[0] == c || a[1] == c || a[2] == c) && (b[0] == c || b[1] == c || b[2] == c);
    };
    if (!((inBoth(tl) && inBoth(br)) || (inBoth(tr) && inBoth(bl)))) return;
    const SDL_FPoint tuv = v[tl].tex_coord, ruv = v[tr].tex_coord;
    const SDL_FPoint buv = v[br].tex_coord, luv = v[bl].tex_coord;
    if (tuv.y != ruv.y || luv.y != buv.y || tuv.x != luv.x || ruv.x != buv.x) return;
    // Only the whole texture: the blit rounds a part of it (a slice, a glyph) to whole texels,
    // which opens seams between the parts.
    auto edge = [](float t) { return t == 0.0f || t == 1.0f; };
    if (!edge(tuv.x) || !edge(ruv.x) || !edge(tuv.y) || !edge(buv.y)) return;
    // Corners 0 to 3 running bottom-left, bottom-right, top-right, top-left with triangles 0 1 2
    // and 0 2 3 become 3 2 1 and 3 1 0: the same area, split along the other diagonal.
    a[0] = tl, a[1] = tr, a[2] = br;
    b[0] = tl, b[1] = br, b[2] = bl;
}

}  // namespace

// The output size must be read before BeginScreen, which builds the clip rect from it. Until a
// camera is begun, one unit is one pixel.
RenderContext::RenderContext(SDL_Renderer* renderer) : renderer_(renderer), fonts_(renderer) {
    SDL_GetRendererOutputSize(renderer_, &targetWidth_, &targetHeight_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    BeginScreen();
}

// The cached textures and the layer belong to the context, the renderer does not; it has to
// outlive the context, since destroying the textures needs it.
RenderContext::~RenderContext() {
    for (auto& [key, cached] : textures_) SDL_DestroyTexture(cached.texture);
    if (layer_) SDL_DestroyTexture(layer_);
}

// Redirects drawing into a transparent texture of the target's size, which EndLayer lays over the
// target as one picture. That way overlapping shapes fade together instead of showing through each
// other. A second call before EndLayer does nothing, so layers do not nest.
void RenderContext::BeginLayer() {
    if (inLayer_) return;
    Flush();
    if (!layer_ || layerWidth_ != targetWidth_ || layerHeight_ != targetHeight_) {
        if (layer_) SDL_DestroyTexture(layer_);
        layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   std::max(1, targetWidth_), std::max(1, targetHeight_));
        layerWidth_ = targetWidth_;
        layerHeight_ = targetHeight_;
        if (layer_) SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_BLEND);
    }
    // Without a picture to draw into (a renderer that cannot), the layer is drawn straight.
    if (!layer_ || SDL_SetRenderTarget(renderer_, layer_) != 0) {
        static bool warned = false;
        if (!warned) Log::Warning(std::string("Drawing layers unavailable: ") + SDL_GetError());
        warned = true;
        return;
    }
    inLayer_ = true;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Does nothing when BeginLayer fell back to drawing straight, in which case alpha has no effect.
void RenderContext::EndLayer(float alpha) {
    if (!inLayer_) return;
    // The last batch still belongs to the layer, so this comes before the target changes back.
    Flush();
    inLayer_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureAlphaMod(layer_, ToByte(alpha));
    SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
}

// Starts a frame on a black target. A batch left from before is discarded, not drawn, and the
// target size is read anew because the window may have been resized.
void RenderContext::BeginFrame() {
    ++frame_;
    occludersNoted_ = 0;
    batchTexture_ = nullptr;
    batchVertices_.clear();
    batchIndices_.clear();
    SDL_GetRendererOutputSize(renderer_, &targetWidth_, &targetHeight_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    BeginScreen();
}

void RenderContext::EndFrame() {
    Flush();
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture last fetched in frame 100 goes at the end of frame 701. One fetched this frame
        // has a difference of 0 and outlives this call.
        if (frame_ - it->second.lastFrame > kTextureIdleFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Sets the mapping from world to target and the clip rect for the draws that follow. It clears the
// occluders, so BeginOccluders has to come after it.
void RenderContext::BeginCamera(const Camera& camera) {
    Flush();
    occluders_.clear();
    glm::vec4 r = camera.pixelRect();
    float ppu = camera.pixelsPerUnit();
    // Camera::pixelRect speaks of Screen's size; the target may have another (a window being
    // resized), so scale to the target.
    float sx = static_cast<float>(targetWidth_) / static_cast<float>(std::max(1, Screen::width()));
    float sy =
        static_cast<float>(targetHeight_) / static_cast<float>(std::max(1, Screen::height()));
    r = {r.x * sx, r.y * sy, r.z * sx, r.w * sy};
    // Scale follows the height: with Screen at 800 by 600 and a target of 1600 by 1200, a camera
    // at 50 pixels a unit draws at 100.
    ppu *= sy;
    const Transform& t = *camera.transform();
    float degrees = t.eulerAngles().z;
    float c = std::cos(degrees * Mathf::Deg2Rad), s = std::sin(degrees * Mathf::Deg2Rad);
    eye_ = glm::vec2(t.position());
    // The transpose of a rotation is its inverse: a camera turned counter-clockwise makes the
    // world appear turned clockwise.
    basis_ = glm::transpose(glm::mat2(c, s, -s, c)) * ppu;
    origin_ = {r.x + r.z / 2, r.y + r.w / 2};
    pixelsPerUnit_ = ppu;

    // Edges are rounded, not sizes, so cameras side by side neither overlap nor leave a gap: split
    // at 400.5 in 801 pixels, both use 401 and get widths of 401 and 400.
    int left = static_cast<int>(std::lround(r.x));
    int right = static_cast<int>(std::lround(r.x + r.z));
    int bottom = static_cast<int>(std::lround(r.y));
    int top = static_cast<int>(std::lround(r.y + r.w));
    clip_ = {left, targetHeight_ - top, right - left, top - bottom};
    SDL_RenderSetClipRect(renderer_, &clip_);
    if (camera.clearFlags() == CameraClearFlags::solid_color) {
        SDL_Color bg = ToSdl(camera.backgroundColor());
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderFillRect(renderer_, &clip_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
}

// Maps one unit to one pixel, with the origin at the bottom-left and y up, and clips to the whole
// target.
void RenderContext::BeginScreen() {
    Flush();
    occluders_.clear();
    eye_ = {0, 0};
    basis_ = glm::mat2(1.0f);
    origin_ = {0, 0};
    pixelsPerUnit_ = 1;
    clip_ = {0, 0, targetWidth_, targetHeight_};
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Works with y up and flips at the end. With eye (2, 1), origin (400, 300), 100 pixels a unit, no
// rotation and a target 600 high, the point (3, 2) goes to (500, 400) and then to (500, 200).
glm::vec2 RenderContext::ToTarget(glm::vec2 point) const {
    glm::vec2 p = origin_ + basis_ * (point - eye_);
    return {p.x, static_cast<float>(targetHeight_) - p.y};
}

void RenderContext::DrawTriangles(SDL_Texture* texture, std::span<const RenderVertex> vertices,
                                  std::span<const int> indices) {
    Submit(texture, vertices, indices, {0, 0});
}

// Converts vertices to target pixels and queues them. pixelOffset is added after the mapping, so
// it is in target pixels with y down. While occluders are collected, nothing is queued.
void RenderContext::Submit(SDL_Texture* texture, std::span<const RenderVertex> vertices,
                           std::span<const int> indices, glm::vec2 pixelOffset) {
    if (collectingOccluders_ || vertices.empty() || indices.size() < 3) return;
    targetScratch_.clear();
    for (const RenderVertex& v : vertices) {
        glm::vec2 p = ToTarget(v.position) + pixelOffset;
        targetScratch_.push_back({{p.x, p.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    }
    AddToBatch(texture, targetScratch_, indices);
}

// Appends triangles in target pixels to the batch, starting a new one when the texture or the need
// for blending changes. A call whose bounds miss the clip rect adds nothing and leaves the current
// batch unbroken.
void RenderContext::AddToBatch(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                               std::span<const int> indices) {
    if (vertices.empty() || indices.size() < 3) return;
    glm::vec2 low(1e30f), high(-1e30f);
    bool opaque = texture == nullptr;
    for (const SDL_Vertex& v : vertices) {
        glm::vec2 p(v.position.x, v.position.y);
        low = glm::min(low, p);
        high = glm::max(high, p);
        opaque = opaque && v.color.a == 255;
    }
    bool outside = high.x < clip_.x || high.y < clip_.y || low.x > clip_.x + clip_.w ||
                   low.y > clip_.y + clip_.h;
    if (outside) return;
    // What came before with another texture is drawn first.
    if ((texture != batchTexture_ || opaque != batchOpaque_) && !batchIndices_.empty()) Flush();
    const std::size_t first = batchVertices_.size();
    batchVertices_.insert(batchVertices_.end(), vertices.begin(), vertices.end());
    batchTexture_ = texture;
    batchOpaque_ = opaque;
    int count = static_cast<int>(vertices.size());
    const std::size_t start = batchIndices_.size();
    // Leftover indices that do not make a whole triangle are dropped: 8 becomes 6.
    std::size_t whole = indices.size() - indices.size() % 3;
    for (std::size_t i = 0; i < whole; i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Checked against this call's own count before the shift, as a shifted index could land on
        // another shape's vertex.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            if (!warnedIndices_)
                Log::Warning("A triangle names vertex " + std::to_string(std::max({a, b, c})) +
                             " of " + std::to_string(count) + "; such triangles are skipped");
            warnedIndices_ = true;
            continue;
        }
        int base = static_cast<int>(first);
        batchIndices_.push_back(base + a);
        batchIndices_.push_back(base + b);
        batchIndices_.push_back(base + c);
    }
    // Quads come as two triangles in a row (sprites, images).
    const std::size_t added = batchIndices_.size() - start;
    for (std::size_t i = start; i + 6 <= start + added; i += 6)
        SplitRectangleAlongFallingDiagonal(batchVertices_, &batchIndices_[i],
                                           &batchIndices_[i + 3]);
}

// Draws and empties the batch. It has to run before the clip rect or the render target changes,
// because the queued triangles were gathered for the old ones.
void RenderContext::Flush() {
    if (!batchIndices_.empty()) {
        if (capture_) {
            const int base = static_cast<int>(capture_->vertices.size());
            capture_->vertices.insert(capture_->vertices.end(), batchVertices_.begin(),
                                      batchVertices_.end());
            for (int i : batchIndices_) capture_->indices.push_back(base + i);
            ++capture_->calls;
        }
        // An opaque batch has no texture, so the renderer's draw blend mode governs it; blending
        // is put back for the draws that follow.
        if (batchOpaque_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(),
                           static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                           static_cast<int>(batchIndices_.size()));
        if (batchOpaque_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_ = nullptr;
}

SDL_Texture* RenderContext::SpriteTexture(const Sprite& sprite, float pixelsPerSpriteUnit) {
    const CachedTexture* entry = SpriteEntry(sprite, pixelsPerSpriteUnit);
    return entry ? entry->texture : nullptr;
}

// Finds or makes the texture of a sprite at the resolution step nearest the wanted one, and
// measures once which parts of it are opaque. Returns null when the picture is empty or SDL cannot
// make a texture; nothing is cached then, so the next call tries again.
const RenderContext::CachedTexture* RenderContext::SpriteEntry(const Sprite& sprite,
                                                               float pixelsPerSpriteUnit) {
    int level = 0;
    if (sprite.resizable() && pixelsPerSpriteUnit > 0) {
        // A sprite of 100 pixels a unit wanted at 150 gives 2.34 steps, so level 2, which redraws
        // at about 141. Level 0 is the sprite's own image.
        float steps = kStepsPerOctave * std::log2(pixelsPerSpriteUnit / sprite.pixelsPerUnit());
        level = static_cast<int>(std::lround(steps));
        // For a side of 256 pixels the highest level is 12 (2048 pixels) and the lowest is -28 (2
        // pixels).
        float largestSide = std::max(sprite.size().x, sprite.size().y) * sprite.pixelsPerUnit();
        int highest = static_cast<int>(std::floor(
            kStepsPerOctave * std::log2(kMaxTextureSide / std::max(largestSide, 1e-3f))));
        // Below a couple of pixels the sprite would vanish; keep at least that much.
        int lowest = static_cast<int>(
            std::ceil(kStepsPerOctave * std::log2(2.0f / std::max(largestSide, 1e-3f))));
        // Level 0 stays allowed even for an image already beyond the limits, which also keeps the
        // lower bound from passing the upper one.
        level = std::clamp(level, std::min(lowest, 0), std::max(highest, 0));
    }
    auto key = std::make_pair(sprite.id(), level);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastFrame = frame_;
        return &it->second;
    }
    Image redrawn;
    const Image* image = &sprite.image();
    if (level != 0) {
        float ppu = sprite.pixelsPerUnit() * std::exp2(level / kStepsPerOctave);
        // A whole number of pixels along the longer side, so that art reaching the sprite's
        // edge (panels, backdrops) ends on a pixel boundary instead of in a half-covered
        // last column that shows as a faint line where the sprite is stretched.
        if (float side = std::max(sprite.size().x, sprite.size().y); side > 0)
            ppu = std::max(1.0f, std::round(side * ppu)) / side;
        redrawn = sprite.RasteriseAt(ppu);
        image = &redrawn;
    }
    if (image->empty()) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                          image->width(), image->height());
    if (!texture) {
        Log::Error("Sprite \"" + sprite.name() + "\" cannot be made a texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, image->data(), image->pitch());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    CachedTexture& entry = textures_[key];
    entry = {texture, frame_, {}};
    // Texel bounds of the slice grid's lines (v runs down the image).
    const glm::vec2 full = sprite.size();
    const auto& b = sprite.border();
    const float w = static_cast<float>(image->width()), h = static_cast<float>(image->height());
    if (full.x > 0 && full.y > 0) {
        // Column bounds run left to right; row bounds run bottom to top, the order in which
        // DrawSlicedSprite numbers its cells. With v down the image, ys[j + 1] is therefore the
        // upper bound of row j.
        const float xs[4] = {0, b.left / full.x * w, (1 - b.right / full.x) * w, w};
        const float ys[4] = {h, (1 - b.bottom / full.y) * h, b.top / full.y * h, 0};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                entry.coverage[j * 3 + i] = Measure(*image, xs[i], ys[j + 1], xs[i + 1], ys[j]);
    }
    entry.coverage[kWholeTexture] = Measure(*image, 0, 0, w, h);
    return &entry;
}

// Tells whether a part of the image is fully opaque and whether it is one colour throughout. Stops
// at the first texel with alpha below 255.
RenderContext::Coverage RenderContext::Measure(const Image& image, float x0, float y0, float x1,
                                               float y1) {
    // Linear filtering reaches a texel past the part drawn.
    const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    // For x from 10.2 to 20.5 the columns 9 to 21 are checked; right and bottom are exclusive.
    const int right = std::min(image.width(), static_cast<int>(std::ceil(x1)) + 1);
    const int bottom = std::min(image.height(), static_cast<int>(std::ceil(y1)) + 1);
    Coverage coverage;
    if (left >= right || top >= bottom) return coverage;
    const Rgba8 first = image.At(left, top);
    bool solid = true;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const Rgba8& texel = image.At(x, y);
            if (texel.a != 255) return coverage;
            solid = solid && texel == first;
        }
    coverage.opaque = true;
    coverage.solid = solid;
    coverage.colour = {first.r, first.g, first.b, 255};
    return coverage;
}

// Places the sprite so that its pivot sits at the model's origin. Flipping swaps texture
// coordinates and leaves the corners alone, so a sprite with an off-centre pivot is mirrored
// inside the same rectangle.
void RenderContext::DrawSprite(const Sprite& sprite, const glm::mat4& model, Color color,
                               bool flipX, bool flipY) {
    glm::vec2 size = sprite.size();
    glm::vec2 low = -sprite.pivot() * size;
    glm::vec2 high = low + size;
    const CachedTexture* entry = SpriteEntry(sprite, pixelsPerUnit_ * PlaneScale(model));
    if (!entry) return;
    float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    float v0 = flipY ? 0.0f : 1.0f, v1 = 1.0f - v0;  // v runs down the image
    RenderVertex quad[4] = {
        {Apply(model, {low.x, low.y}), color, {u0, v0}},
        {Apply(model, {high.x, low.y}), color, {u1, v0}},
        {Apply(model, {high.x, high.y}), color, {u1, v1}},
        {Apply(model, {low.x, high.y}), color, {u0, v1}},
    };
    DrawQuad(entry->texture, quad, &entry->coverage[kWholeTexture]);
}

// Without coverage the quad counts as possibly transparent, so it is not noted as an occluder or
// replaced by a solid fill.
void RenderContext::DrawQuad(SDL_Texture* texture, std::span<const RenderVertex, 4> quad) {
    DrawQuad(texture, quad, nullptr);
}

// Chooses how to draw four corners given in order round the shape. Upright, textured and in one
// colour: copied as a rectangle. Upright, untextured, with one colour along the edge from corner 0
// to 1 and another along the opposite edge: filled by rows. Whatever is left goes to the batch as
// two triangles.
void RenderContext::DrawQuad(SDL_Texture* texture, std::span<const RenderVertex, 4> quad,
                             const Coverage* coverage) {
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    glm::vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = ToTarget(quad[i].position);
    // Corners 0 and 1 must share y, and 1 and 2 share x, so a quad turned by 90 degrees fails this
    // and goes to the batch. The size tests keep uvAt from dividing by zero.
    const bool upright = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y &&
                         p[3].x == p[0].x && p[0].x != p[1].x && p[1].y != p[2].y;
    const bool oneColour = quad[0].color == quad[1].color && quad[0].color == quad[2].color &&
                           quad[0].color == quad[3].color;
    const bool copied = texture && upright && oneColour;
    if (collectingOccluders_ && !copied) return;
    if (!texture && upright && !oneColour && quad[0].color == quad[1].color &&
        quad[2].color == quad[3].color) {
        FillRows(p[0].y, p[2].y, quad[0].color, quad[2].color,
                 {std::min(p[0].x, p[1].x), std::max(p[0].x, p[1].x)});
        return;
    }
    if (!copied) {
        Submit(texture, quad, kQuad, {0, 0});
        return;
    }
    // An upright picture in one colour is copied as a rectangle, cut to the clip rect first:
    // the software renderer draws a textured triangle through a picture the size of its
    // bounds, and scales a rectangle reaching past the target whole before cutting it, so a
    // ledge or a hill mostly off screen would cost its full size every frame.
    const glm::vec2 clipLow(clip_.x, clip_.y), clipHigh(clip_.x + clip_.w, clip_.y + clip_.h);
    const glm::vec2 low = glm::max(glm::min(p[0], p[2]), clipLow);
    const glm::vec2 high = glm::min(glm::max(p[0], p[2]), clipHigh);
    if (low.x >= high.x || low.y >= high.y) return;
    // Edges on whole pixels, each rounded once, so that neighbouring cells of a sliced
    // sprite meet without a seam.
    const glm::ivec2 edgeLow(glm::round(low)), edgeHigh(glm::round(high));
    // A sliver can round to nothing: from 10.1 to 10.4 both edges become 10.
    if (edgeLow.x >= edgeHigh.x || edgeLow.y >= edgeHigh.y) return;
    const SDL_Rect target{edgeLow.x, edgeLow.y, edgeHigh.x - edgeLow.x, edgeHigh.y - edgeLow.y};
    const SDL_Color colour = ToSdl(quad[0].color);
    const bool opaque = coverage && coverage->opaque && colour.a == 255;
    if (collectingOccluders_) {
        // The rectangle is already cut and rounded as the drawing pass will do it, so both passes
        // agree on the pixels.
        if (opaque) {
            occluders_.push_back({target, drawIndex_});
            ++occludersNoted_;
        }
        return;
    }
    // Texture coordinates of the cut's corners: corner 1 lies along x from corner 0, corner 3
    // along y.
    auto uvAt = [&](glm::vec2 at) {
        // With p[0].y = 400, p[2].y = 200 and a cut at 250, f.y is 0.75; for v from 1 to 0 that
        // gives 0.25.
        const glm::vec2 f = (at - p[0]) / (p[2] - p[0]);
        return quad[0].uv + f.x * (quad[1].uv - quad[0].uv) + f.y * (quad[3].uv - quad[0].uv);
    };
    const glm::vec2 uvLow = uvAt(low), uvHigh = uvAt(high);  // at the cut's top-left, bottom-right
    if (capture_) {
        const int base = static_cast<int>(capture_->vertices.size());
        capture_->vertices.push_back({{low.x, low.y}, colour, {uvLow.x, uvLow.y}});
        capture_->vertices.push_back({{high.x, low.y}, colour, {uvHigh.x, uvLow.y}});
        capture_->vertices.push_back({{high.x, high.y}, colour, {uvHigh.x, uvHigh.y}});
        capture_->vertices.push_back({{low.x, high.y}, colour, {uvLow.x, uvHigh.y}});
        for (int k : kQuad) capture_->indices.push_back(base + k);
        ++capture_->calls;
    }
    Flush();
    VisibleParts(target);
    if (visible_.empty()) return;
    if (opaque && coverage->solid) {
        // One colour all over: a fill, without the scaling and blending of a copy. The
        // colour is tinted as SDL tints a copy.
        const SDL_Color c = coverage->colour;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        // A texel of 200 tinted with 128 gives 200 * 128 / 255 = 100, the fraction dropped.
        SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(c.r * colour.r / 255),
                               static_cast<Uint8>(c.g * colour.g / 255),
                               static_cast<Uint8>(c.b * colour.b / 255), 255);
        SDL_RenderFillRects(renderer_, visible_.data(), static_cast<int>(visible_.size()));
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    const glm::vec2 from = glm::min(uvLow, uvHigh) * size, to = glm::max(uvLow, uvHigh) * size;
    const bool flipX = uvHigh.x < uvLow.x, flipY = uvHigh.y < uvLow.y;
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    for (const SDL_Rect& part : visible_) {
        // The part's share of the texture, mirrored where the copy is.
        glm::vec2 f0(static_cast<float>(part.x - target.x) / static_cast<float>(target.w),
                     static_cast<float>(part.y - target.y) / static_cast<float>(target.h));
        glm::vec2 f1(static_cast<float>(part.x + part.w - target.x) / static_cast<float>(target.w),
                     static_cast<float>(part.y + part.h - target.y) / static_cast<float>(target.h));
        // In a mirrored copy the left quarter of the target, 0 to 0.25, shows 0.75 to 1 of the
        // source.
        if (flipX) std::tie(f0.x, f1.x) = std::pair(1 - f1.x, 1 - f0.x);
        if (flipY) std::tie(f0.y, f1.y) = std::pair(1 - f1.y, 1 - f0.y);
        const glm::vec2 a = from + f0 * (to - from), b = from + f1 * (to - from);
        const SDL_Rect source{static_cast<int>(std::lround(a.x)),
                              static_cast<int>(std::lround(a.y)),
                              std::max(1, static_cast<int>(std::lround(b.x - a.x))),
                              std::max(1, static_cast<int>(std::lround(b.y - a.y)))};
        SDL_RenderCopyEx(renderer_, texture, &source, &part, 0.0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
    }
    // The texture is shared by later draws of the same sprite, so the tint must not stay on it.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

// Starts a pass in which draw calls put nothing on the target and note opaque rectangles under the
// current drawIndex_. The numbering has to match that of the drawing pass after EndOccluders,
// because VisibleParts compares the two.
void RenderContext::BeginOccluders() {
    Flush();
    occluders_.clear();
    collectingOccluders_ = true;
}

void RenderContext::EndOccluders() {
    collectingOccluders_ = false;
    drawIndex_ = 0;
}

// Leaves in visible_ the parts of rect that no later-drawn occluder covers, as rectangles that do
// not overlap, so a translucent picture is not blended twice anywhere. The result lasts until the
// next call.
void RenderContext::VisibleParts(const SDL_Rect& rect) {
    visible_.assign(1, rect);
    for (const Occluder& o : occluders_) {
        // An occluder with the same or a lower index does not come after this draw and cannot hide
        // it.
        if (o.drawIndex <= drawIndex_) continue;
        piecesScratch_.clear();
        for (const SDL_Rect& r : visible_) {
            SDL_Rect overlap;
            if (!SDL_IntersectRect(&r, &o.rect, &overlap)) {
                piecesScratch_.push_back(r);
                continue;
            }
            // What is left of r round the hidden part: the rows above and below it whole, and
            // beside it the columns left and right.
            const int right = r.x + r.w, bottom = r.y + r.h;
            const int hiddenRight = overlap.x + overlap.w, hiddenBottom = overlap.y + overlap.h;
            // Taking {20, 30, 50, 40} out of {0, 0, 100, 100} leaves {0, 0, 100, 30}, {0, 70, 100,
            // 30}, {0, 30, 20, 40} and {70, 30, 30, 40}.
            if (overlap.y > r.y) piecesScratch_.push_back({r.x, r.y, r.w, overlap.y - r.y});
            if (hiddenBottom < bottom)
                piecesScratch_.push_back({r.x, hiddenBottom, r.w, bottom - hiddenBottom});
            if (overlap.x > r.x)
                piecesScratch_.push_back({r.x, overlap.y, overlap.x - r.x, overlap.h});
            if (hiddenRight < right)
                piecesScratch_.push_back({hiddenRight, overlap.y, right - hiddenRight, overlap.h});
        }
        visible_.swap(piecesScratch_);
        if (visible_.empty()) return;
    }
}

// yFrom and yTo are the target heights of the two colours and may come in either order, but they
// must differ because colourAt divides by their distance.
void RenderContext::FillRows(float yFrom, float yTo, Color from, Color to, glm::vec2 xSpan) {
    // A backdrop whose colour changes only upwards: the software renderer would find each
    // pixel's colour of the two triangles over their whole bounds; a run of rows of one
    // colour is one rectangle fill instead.
    if (capture_) {
        const int base = static_cast<int>(capture_->vertices.size());
        const SDL_Color a = ToSdl(from), b = ToSdl(to);
        capture_->vertices.push_back({{xSpan.x, yFrom}, a, {0, 0}});
        capture_->vertices.push_back({{xSpan.y, yFrom}, a, {0, 0}});
        capture_->vertices.push_back({{xSpan.y, yTo}, b, {0, 0}});
        capture_->vertices.push_back({{xSpan.x, yTo}, b, {0, 0}});
        for (int k : {0, 1, 2, 0, 2, 3}) capture_->indices.push_back(base + k);
        ++capture_->calls;
    }
    Flush();
    const int left = std::max(clip_.x, static_cast<int>(std::lround(xSpan.x)));
    const int right = std::min(clip_.x + clip_.w, static_cast<int>(std::lround(xSpan.y)));
    const int top = std::max(clip_.y, static_cast<int>(std::lround(std::min(yFrom, yTo))));
    const int bottom =
        std::min(clip_.y + clip_.h, static_cast<int>(std::lround(std::max(yFrom, yTo))));
    if (left >= right || top >= bottom) return;
    const bool opaque = ToSdl(from).a == 255 && ToSdl(to).a == 255;
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    auto colourAt = [&](int row) {
        // Sampled at the row's centre. From 300 to 100, row 100 gives (100.5 - 300) / -200, about
        // 0.998, almost the second colour.
        const float t = (static_cast<float>(row) + 0.5f - yFrom) / (yTo - yFrom);
        return ToSdl(Color::Lerp(from, to, Mathf::Clamp01(t)));
    };
    int runStart = top;
    SDL_Color run = colourAt(top);
    // Runs one row past the end so that the last run is filled too; the empty colour there is not
    // compared.
    for (int row = top + 1; row <= bottom; ++row) {
        const SDL_Color c = row < bottom ? colourAt(row) : SDL_Color{};
        if (row < bottom && c.r == run.r && c.g == run.g && c.b == run.b && c.a == run.a) continue;
        // A sky of 600 rows whose one changing channel goes from 100 to 120 takes 21 fills when
        // nothing covers it.
        VisibleParts({left, runStart, right - left, row - runStart});
        SDL_SetRenderDrawColor(renderer_, run.r, run.g, run.b, run.a);
        SDL_RenderFillRects(renderer_, visible_.data(), static_cast<int>(visible_.size()));
        runStart = row;
        run = c;
    }
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Draws the sprite as nine cells: before the model is applied, corners keep their size, edges
// stretch one way and the middle both ways.
void RenderContext::DrawSlicedSprite(const Sprite& sprite, const glm::mat4& model, glm::vec2 size,
                                     Color color) {
    const CachedTexture* entry = SpriteEntry(sprite, pixelsPerUnit_ * PlaneScale(model));
    if (!entry) return;
    glm::vec2 full = sprite.size();
    const auto& b = sprite.border();
    // Borders that do not fit shrink together, keeping their proportions.
    float fitX = (b.left + b.right) > size.x ? size.x / (b.left + b.right) : 1.0f;
    float fitY = (b.bottom + b.top) > size.y ? size.y / (b.bottom + b.top) : 1.0f;
    glm::vec2 low = -sprite.pivot() * size;
    // Borders of 3 and 1 in a width of 2 shrink by 0.5 to 1.5 and 0.5, which leaves the middle
    // column no width.
    float xs[4] = {low.x, low.x + b.left * fitX, low.x + size.x - b.right * fitX, low.x + size.x};
    float ys[4] = {low.y, low.y + b.bottom * fitY, low.y + size.y - b.top * fitY, low.y + size.y};
    float us[4] = {0, b.left / full.x, 1 - b.right / full.x, 1};
    float vs[4] = {1, 1 - b.bottom / full.y, b.top / full.y, 0};
    // Computed once for neighbours to share; their common edges then round to the same pixel in
    // DrawQuad.
    glm::vec2 corners[4][4];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) corners[j][i] = Apply(model, {xs[i], ys[j]});
    // Cell by cell, so that each is cut to the screen on its own (see DrawQuad).
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1]) continue;  // a border of no size
            RenderVertex cell[4] = {
                {corners[j][i], color, {us[i], vs[j]}},
                {corners[j][i + 1], color, {us[i + 1], vs[j]}},
                {corners[j + 1][i + 1], color, {us[i + 1], vs[j + 1]}},
                {corners[j + 1][i], color, {us[i], vs[j + 1]}},
            };
            DrawQuad(entry->texture, cell, &entry->coverage[j * 3 + i]);
        }
}

glm::vec2 RenderContext::DrawText(std::string_view text, const TextStyle& style, glm::vec2 anchor,
                                  float rotationDegrees) {
    return LayoutText(text, style, anchor, rotationDegrees, true);
}

// Depends on the camera or screen in force, because the font size is chosen in target pixels.
glm::vec2 RenderContext::MeasureText(std::string_view text, const TextStyle& style) {
    return LayoutText(text, style, {0, 0}, 0, false);
}

// Lays the text out in font pixels with y down; place then turns that into current units with y
// up. Measuring stops before the quads are built, so both uses share the same line breaks.
glm::vec2 RenderContext::LayoutText(std::string_view text, const TextStyle& style, glm::vec2 anchor,
                                    float rotationDegrees, bool draw) {
    if (text.empty() || !(style.fontSize > 0)) return {0, 0};
    // A size of 0.5 units at 100 pixels a unit asks for a 50-pixel font; scale below makes up for
    // rounding and for the limit of 1024.
    int pixels = static_cast<int>(std::lround(style.fontSize * pixelsPerUnit_));
    Font* font = fonts_.Get(style.bold, std::clamp(pixels, 1, 1024));
    if (!font) return {0, 0};
    // Current units per font pixel.
    float scale = style.fontSize / static_cast<float>(font->pixelSize());
    TextLayout layout =
        TextLayout::Build(*font, text, style.wrapWidth > 0 ? style.wrapWidth / scale : 0);
    float lineStep = static_cast<float>(font->lineSkip()) * style.lineSpacing;
    float width = layout.width();
    float height = layout.Height(*font, style.lineSpacing);
    if (!draw) return glm::vec2(width, height) * scale;

    // The anchor is read as three rows of three: value 5 is row 1, column 2, so the block is
    // shifted left by its full width and up by half its height.
    int column = static_cast<int>(style.anchor) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(style.anchor) / 3;     // 0 upper, 1 middle, 2 lower
    // Top-left of the block relative to the anchor, in font pixels with y down.
    glm::vec2 corner{-width * 0.5f * column, -height * 0.5f * row};
    float radians = rotationDegrees * Mathf::Deg2Rad;
    glm::mat2 turn(std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians));
    auto place = [&](glm::vec2 fontPixels) {
        return anchor + turn * (glm::vec2(fontPixels.x, -fontPixels.y) * scale);
    };
    // Upright text lands on whole pixels, so glyphs keep their hinted shapes.
    glm::vec2 snap{0, 0};
    if (std::fmod(std::abs(rotationDegrees), 360.0f) < 1e-3f) {
        // One shift for the whole block, taken from its corner, so the spacing of glyphs is kept.
        glm::vec2 p = ToTarget(place(corner));
        snap = glm::round(p) - p;
    }

    SDL_Texture* pageTexture = nullptr;
    scratch_.clear();
    scratchIndices_.clear();
    auto submit = [&] {
        if (!scratchIndices_.empty()) Submit(pageTexture, scratch_, scratchIndices_, snap);
        scratch_.clear();
        scratchIndices_.clear();
    };
    for (std::size_t i = 0; i < layout.lines().size(); ++i) {
        const TextLayout::Line& line = layout.lines()[i];
        // In a block 100 wide, a line of 60 starts at 0, 20 or 40 for left, centre and right.
        float lineX = (width - line.width) * 0.5f * column;
        float top = corner.y + static_cast<float>(i) * lineStep;
        for (const TextLayout::PlacedGlyph& placed : line.glyphs) {
            const Font::Glyph& glyph = font->GetGlyph(placed.ch);
            if (!glyph.drawable) continue;
            SDL_Texture* texture = font->page(glyph.page);
            // A batch takes one texture, so glyphs gathered from the previous page go out first;
            // pageTexture must still name that page while submit runs.
            if (texture != pageTexture) {
                submit();
                pageTexture = texture;
            }
            float x0 = corner.x + lineX + placed.x + static_cast<float>(glyph.offsetX);
            float y0 = top + static_cast<float>(glyph.offsetY);
            float x1 = x0 + static_cast<float>(glyph.source.w);
            float y1 = y0 + static_cast<float>(glyph.source.h);
            const float pageSide = static_cast<float>(font->pageSize());
            float u0 = static_cast<float>(glyph.source.x) / pageSide;
            float v0 = static_cast<float>(glyph.source.y) / pageSide;
            float u1 = static_cast<float>(glyph.source.x + glyph.source.w) / pageSide;
            float v1 = static_cast<float>(glyph.source.y + glyph.source.h) / pageSide;
            int base = static_cast<int>(scratch_.size());
            scratch_.push_back({place({x0, y0}), style.color, {u0, v0}});
            scratch_.push_back({place({x1, y0}), style.color, {u1, v0}});
            scratch_.push_back({place({x1, y1}), style.color, {u1, v1}});
            scratch_.push_back({place({x0, y1}), style.color, {u0, v1}});
            for (int k : {0, 1, 2, 0, 2, 3}) scratchIndices_.push_back(base + k);
        }
    }
    submit();
    return glm::vec2(width, height) * scale;
}
