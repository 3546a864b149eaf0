#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/FieldCodec.h"

class Collider;
class Collider2D;

// The water's surface: something falling in pushes the nearest vertex down, and that vertex
// with the four after it bobs around its rest height, less and less, until it settles.
// Splashes of one water share the bobbing state, so neighbouring splashes move together.
class WaterDeformator2D : public Component {
public:
    Ref<GameObject> point;
    std::vector<glm::vec3> vertices;          // current, mesh-local
    std::vector<glm::vec3> originalVertices;  // rest positions
    Ref<MeshFilter> mesh;
    bool maxed = false;
    float velocity = 0.0f;

    // A splash has settled once its vertex is this close to rest (m, mesh-local) after its
    // push has died down; the group is then put exactly at rest.
    static constexpr float kRestTolerance = 0.005f;

    template <class V>
    void Fields(V& v) {
        v("point", point);
        v("vertices", vertices, Field::hidden | Field::not_saved);
        v("originalVertices", originalVertices, Field::hidden | Field::not_saved);
        v("mesh", mesh);
        v("maxed", maxed, Field::hidden | Field::not_saved);
        v("velocity", velocity, Field::hidden | Field::not_saved);
    }

    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    // Figures live in the main physics world; they make the same splash.
    void OnTriggerEnter(Collider& other) override;

    // The dip: lowers the first vertex within 1 (mesh-local) of `point` (world) by 1 and
    // starts its splash. Always returns zero.
    glm::vec3 NearestVertexTo(const glm::vec3& point);

    int runningSplashes() const { return runningSplashes_; }

private:
    Routine Splash(int vertexIndex);
    void PushVertices();

    int runningSplashes_ = 0;
};
