/*
 * Collects the rope's bodies once at start, gives each its mass and records its pose, then
 * switches them between kinematic and dynamic. `ropePieces` and `ropePiecesInfo` run in parallel
 * by index, which is how a reset finds each piece's pose.
 */
#include "level/Rope.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

void Rope::Start() {
    ropePieces.clear();
    Transform* root = transform();
    for (int i = 1; i < root->childCount(); ++i)
        if (Rigidbody* body = root->GetChild(i)->gameObject()->GetComponent<Rigidbody>())
            ropePieces.emplace_back(body);
    const int count = static_cast<int>(ropePieces.size());
    ropePiecesInfo.clear();
    for (int i = 0; i < count; ++i) {
        ropePieces[i]->setMass(PieceMass(i, count));
        ropePiecesInfo.emplace_back(*ropePieces[i]->transform());
    }
}

float Rope::PieceMass(int index, int count) const {
    if (count <= 0) return minMaxPiecesMass.x;
    // With 4 pieces, a linear curve and masses 1 to 5, `along` is 0, 0.25, 0.5, 0.75 and the
    // masses are 1, 2, 3, 4.
    const float along = static_cast<float>(index) / static_cast<float>(count);
    const float blend = std::clamp(massCurve.Evaluate(along), 0.0f, 1.0f);
    return minMaxPiecesMass.x + (minMaxPiecesMass.y - minMaxPiecesMass.x) * blend;
}

void Rope::ActivateRope() {
    if (activated) return;
    activated = true;
    for (const Ref<Rigidbody>& piece : ropePieces)
        if (piece) piece->setIsKinematic(false);
}

void Rope::LevelReset() {
    if (!useLevelReset) return;
    activated = false;
    for (std::size_t i = 0; i < ropePieces.size(); ++i) {
        if (!ropePieces[i]) continue;
        // Frozen before the pose is restored, so the simulation no longer moves the piece.
        ropePieces[i]->setIsKinematic(true);
        if (i < ropePiecesInfo.size()) ropePiecesInfo[i].Apply(*ropePieces[i]->transform());
    }
}
