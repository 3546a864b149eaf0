#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/render/FontCache.h"
#include "platform/render/TextStyle.h"

class Camera;
class Image;
class Sprite;

// One corner of a triangle: a point in the space being drawn in, its colour (multiplying the
// texture, if any) and its texture coordinate (0..1, v down the image).
struct RenderVertex {
    glm::vec2 position{0.0f};
    Color color = Color::White();
    glm::vec2 uv{0.0f};
};

// Everything the renderers draw goes through here: triangles by SDL_RenderGeometry, batched
// while the texture stays the same. Draws are in the current space: a camera's world units
// (BeginCamera) or screen pixels with the origin at the bottom-left (BeginScreen). Owns the
// textures made for sprites and the fonts, which belong to its SDL renderer.
class RenderContext {
public:
    explicit RenderContext(SDL_Renderer* renderer);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    int targetWidth() const { return targetWidth_; }
    int targetHeight() const { return targetHeight_; }

    // Clears the whole target to black and starts counting a new frame.
    void BeginFrame();
    // Draws what is batched and lets go of textures that were not used for a while.
    void EndFrame();
    // Later draws are in `camera`'s world units, clipped to its rect, which is filled with
    // its background colour first when its clear flags say so.
    void BeginCamera(const Camera& camera);
    // Later draws are in screen pixels, origin bottom-left, over the whole target.
    void BeginScreen();
    // Target pixels per unit of the current space.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // A point of the current space in target pixels, SDL's way (origin top-left, y down).
    glm::vec2 ToTarget(glm::vec2 point) const;

    // Triangles of `indices` (three per triangle) into `vertices`; `texture` null for plain
    // colour. Indices outside the vertices are skipped with a warning.
    void DrawTriangles(SDL_Texture* texture, std::span<const RenderVertex> vertices,
                       std::span<const int> indices);
    // A quad, corners in order round it (two triangles 0 1 2 and 0 2 3). Upright on the
    // target, a textured one in one colour is copied as a rectangle and an untextured one
    // whose colour changes only upwards is filled row by row, both cut to the clip rect
    // (texture coordinates must lie within 0..1 for the copy).
    void DrawQuad(SDL_Texture* texture, std::span<const RenderVertex, 4> quad);
    // The sprite's quad at its own size around its pivot, placed by `model` (sprite units to
    // the current space) and tinted by `color`.
    void DrawSprite(const Sprite& sprite, const glm::mat4& model, Color color, bool flipX = false,
                    bool flipY = false);
    // The sprite stretched to `size` (sprite units) by its nine-slice borders: the corners
    // keep their size, the edges and middle stretch. Without borders, a plain stretch.
    void DrawSlicedSprite(const Sprite& sprite, const glm::mat4& model, glm::vec2 size,
                          Color color);
    // Draws `text` (UTF-8) with its anchor at `anchor`, turned by `rotationDegrees`
    // counter-clockwise; returns the block's width and height in the current space's units.
    glm::vec2 DrawText(std::string_view text, const TextStyle& style, glm::vec2 anchor,
                       float rotationDegrees = 0);
    // The width and height DrawText would take, without drawing.
    glm::vec2 MeasureText(std::string_view text, const TextStyle& style);

    // The texture of `sprite` for drawing it at `pixelsPerSpriteUnit` target pixels per sprite
    // unit: vector sprites are rasterised again near that resolution, so they stay sharp and
    // smooth-edged at any zoom (the software renderer samples nearest pixels).
    SDL_Texture* SpriteTexture(const Sprite& sprite, float pixelsPerSpriteUnit);
    // Draws what is batched now (before changing SDL state directly).
    void Flush();

    // Hidden parts left out. Between BeginOccluders and EndOccluders nothing is drawn: the
    // opaque parts of upright sprite copies are only noted, each with the draw index set when
    // it came. Afterwards, upright copies and row fills leave out what an opaque part of a
    // later index will cover anyway (a hill behind a ground block costs only what shows).
    // The notes last until the next camera or screen begins.
    void BeginOccluders();
    void EndOccluders();
    // The place in the drawing order of what is drawn next.
    void setDrawIndex(int index) { drawIndex_ = index; }
    // Opaque parts noted since the frame began (tests and diagnostics).
    int occludersNoted() const { return occludersNoted_; }

    // Draws that follow, until EndLayer, go into a transparent picture of the target's size
    // instead of the target; EndLayer lays that picture over the target at `alpha`. So
    // shapes that overlap inside the layer (a figure's round limb ends at its joints) fade
    // as one, without their overlaps showing darker. Layers do not nest: a layer begun
    // inside another is drawn straight into it. The clip rect is reset by both.
    void BeginLayer();
    void EndLayer(float alpha);
    bool inLayer() const { return inLayer_; }

    FontCache& fonts() { return fonts_; }
    // Every triangle drawn while a capture is set is also appended to it, as the target
    // pixels SDL was given (measurements of the drawing; null stops capturing).
    struct Capture {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        int calls = 0;  // SDL draw calls made: geometry, and rectangles copied
    };
    void setCapture(Capture* capture) { capture_ = capture; }

    // Textures held for sprites (tests and diagnostics).
    std::size_t cachedTextureCount() const { return textures_.size(); }

private:
    // What a part of a texture shows: every texel it samples opaque, and perhaps all of one
    // colour (then it is filled rather than copied).
    struct Coverage {
        bool opaque = false;
        bool solid = false;
        SDL_Color colour{0, 0, 0, 0};
    };
    static constexpr int kWholeTexture = 9;  // after the nine cells of the slice grid
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
        // The slice grid's cells row by row from the bottom-left (as DrawSlicedSprite walks
        // them), then the whole texture.
        std::array<Coverage, 10> coverage{};
    };
    struct Occluder {
        SDL_Rect rect;
        int drawIndex;
    };

    const CachedTexture* SpriteEntry(const Sprite& sprite, float pixelsPerSpriteUnit);
    // Coverage of the texel box from (x0, y0) to (x1, y1), y down.
    static Coverage Measure(const Image& image, float x0, float y0, float x1, float y1);
    void DrawQuad(SDL_Texture* texture, std::span<const RenderVertex, 4> quad,
                  const Coverage* coverage);
    // `rect` (target pixels) less every occluder of a later draw index, into visible_.
    void VisibleParts(const SDL_Rect& rect);

    void Submit(SDL_Texture* texture, std::span<const RenderVertex> vertices,
                std::span<const int> indices, glm::vec2 pixelOffset);
    // Vertices already in target pixels.
    void AddToBatch(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                    std::span<const int> indices);
    // Target rows from yFrom to yTo in colours from `from` to `to`, across xSpan (target x).
    void FillRows(float yFrom, float yTo, Color from, Color to, glm::vec2 xSpan);
    glm::vec2 LayoutText(std::string_view text, const TextStyle& style, glm::vec2 anchor,
                         float rotationDegrees, bool draw);

    SDL_Renderer* renderer_;
    int targetWidth_ = 0, targetHeight_ = 0;
    FontCache fonts_;

    // Current space: target = origin + basis * (point - eye), then y flipped.
    glm::vec2 eye_{0.0f};
    glm::mat2 basis_{1.0f};
    glm::vec2 origin_{0.0f};
    float pixelsPerUnit_ = 1;
    SDL_Rect clip_{0, 0, 0, 0};

    SDL_Texture* batchTexture_ = nullptr;
    // Opaque plain-colour triangles are drawn without blending: the software renderer blends
    // a triangle through a temporary surface the size of its bounds, which costs as much as
    // the rest of a frame for a full-screen backdrop.
    bool batchOpaque_ = false;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<SDL_Vertex> targetScratch_;
    std::vector<RenderVertex> scratch_;
    std::vector<int> scratchIndices_;

    std::map<std::pair<std::uint64_t, int>, CachedTexture> textures_;
    SDL_Texture* layer_ = nullptr;
    int layerWidth_ = 0, layerHeight_ = 0;
    bool inLayer_ = false;
    std::uint64_t frame_ = 0;
    bool warnedIndices_ = false;
    Capture* capture_ = nullptr;
    bool collectingOccluders_ = false;
    int drawIndex_ = 0;
    int occludersNoted_ = 0;
    std::vector<Occluder> occluders_;
    std::vector<SDL_Rect> visible_;
    std::vector<SDL_Rect> piecesScratch_;
};
