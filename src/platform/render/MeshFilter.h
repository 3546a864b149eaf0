#pragma once

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"
#include "platform/scene/FieldCodec.h"

// Holds the mesh that a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    template <class V>
    void Fields(V& v) {
        v("mesh", mesh_);
    }

    // Edit in place; the next frame draws the change.
    Mesh& mesh() { return mesh_; }
    const Mesh& mesh() const { return mesh_; }
    void setMesh(Mesh mesh) { mesh_ = std::move(mesh); }

private:
    Mesh mesh_;
};
