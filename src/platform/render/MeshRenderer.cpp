/*
 * Checks the mesh of the object's MeshFilter, moves its vertices to world space, tints them and
 * passes them to the RenderContext. The mesh is validated on each Draw because it can be edited
 * between frames, and the later indexing of colours and texture coordinates relies on that check.
 */
#include "platform/render/MeshRenderer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderContext.h"

void MeshRenderer::Draw(RenderContext& context) {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    std::string problem;
    if (!filter)
        problem = "there is no MeshFilter on the object";
    else
        problem = filter->mesh().Problem();
    if (!problem.empty()) {
        // Repeating the same text would fill the log frame after frame; a different problem is
        // still reported.
        if (problem != reported_)
            Log::Warning("MeshRenderer on '" + gameObject()->name() +
                         "' draws nothing: " + problem);
        reported_ = problem;
        return;
    }
    // Once the mesh is valid again, the same problem may be reported anew.
    reported_.clear();
    const Mesh& mesh = filter->mesh();
    if (mesh.triangles.empty()) return;

    glm::mat4 model = transform()->localToWorldMatrix();
    SDL_Texture* texture = nullptr;
    if (texture_) {
        // Area scale as a length: a stretch of 2 by 8 gives 4, which picks the texture's
        // resolution.
        float scale = std::sqrt(std::abs(model[0][0] * model[1][1] - model[0][1] * model[1][0]));
        texture = context.SpriteTexture(*texture_, context.pixelsPerUnit() * scale);
    }
    std::vector<RenderVertex> vertices(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        glm::vec4 world = model * glm::vec4(mesh.vertices[i], 1.0f);
        Color c = mesh.colors.empty() ? Color::White() : mesh.colors[i];
        c = {c.r * color_.r, c.g * color_.g, c.b * color_.b, c.a * color_.a};
        glm::vec2 uv = mesh.uv.empty() ? glm::vec2(0) : mesh.uv[i] * textureScale_ + textureOffset_;
        // Meshes speak of v up the image, as the sprite files do; SDL's v runs down.
        vertices[i] = {{world.x, world.y}, c, {uv.x, 1.0f - uv.y}};
    }
    // A plain quad (a sky) is drawn as one, which the context does far faster.
    static const std::vector<int> kQuad = {0, 1, 2, 0, 2, 3};
    // DrawQuad takes four corners in order round the shape, which is what this exact index list
    // describes.
    if (!texture && vertices.size() == 4 && mesh.triangles == kQuad) {
        context.DrawQuad(nullptr, std::span<const RenderVertex, 4>(vertices.data(), 4));
        return;
    }
    context.DrawTriangles(texture, vertices, mesh.triangles);
}
