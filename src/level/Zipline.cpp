/*
 * Moves a walker along a chain of anchors by testing its position at intervals and re-attaching
 * its joints at each arrival. Rebuild turns the holder's children into anchor records, draws the
 * segments and resets walker and handle; Start calls it for an empty list and OnLevelRestart for a
 * fresh run. OnGrab releases the bodies, after which Update runs ZiplineUpdate, and that calls
 * SwitchToNextAnchor. These steps share currentWalkerConnection, the index of the anchor at the
 * start of the walker's present segment.
 */
#include "level/Zipline.h"

#include <cmath>
#include <string>

#include "game/CoroutineManager.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

namespace {

glm::vec3 Direction(const glm::quat& rotation) {
    return rotation * glm::vec3(1.0f, 0.0f, 0.0f);
}

// Exact comparison on purpose: an all-zero quaternion is the default of nextAnchorRotation and
// marks an anchor without a next segment. The identity rotation has w = 1, so a cable running
// straight along +x is not mistaken for it.
bool IsZero(const glm::quat& q) {
    return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 0.0f;
}

float SqrDistance(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

void Zipline::Awake() {
    IgnoreHandleAgainstAnchors();
}

void Zipline::Start() {
    // A cable whose layout was never stored (a kit piece placed by hand in a data file) lays
    // itself out once from its anchor points, when the whole scene is in place.
    if (anchors.empty() && anchorsHolder && anchorsHolder->childCount() >= 2) Rebuild();
}

// Without this the handle would collide with the anchor colliders it slides past. An anchor
// without a collider is skipped.
void Zipline::IgnoreHandleAgainstAnchors() {
    if (!ziplineGrab) return;
    Collider* handle = ziplineGrab->GetComponent<Collider>();
    if (!handle) return;
    for (const ZiplineAnchor& anchor : anchors)
        if (anchor.col) Physics::IgnoreCollision(*handle, *anchor.col, true);
}

void Zipline::Update() {
    float now = Time::time();
    // Counted from the last test. With updateRate 0.1 and frames of 0.04 s, 0.04 and 0.08 are too
    // early and the third frame, at 0.12, runs the test.
    if (now > lastUpdateTime + updateRate) {
        ZiplineUpdate();
        lastUpdateTime = now;
    }
}

void Zipline::OnGrab(GrabLimb&, Rigidbody*) {
    // Rebuild leaves the walker kinematic, and the handle too if activateOnGrab is set; making
    // them dynamic lets gravity and the joints move them.
    if (ziplineWalker) ziplineWalker->setIsKinematic(false);
    if (ziplineGrab) ziplineGrab->setIsKinematic(false);
}

void Zipline::OnUngrab(GrabLimb&) {}

void Zipline::OnLevelRestart() {
    if (!restartZipline) return;
    // Rebuild does not touch this index. Left as it was, ZiplineUpdate would test the walker at
    // the start against the segment it had reached before.
    currentWalkerConnection = 0;
    Rebuild();
    if (ziplineGrab) {
        ziplineGrab->setVelocity(glm::vec3(0.0f));
        ziplineGrab->setAngularVelocity(glm::vec3(0.0f));
    }
}

// Works in two passes: the first fills the anchor records and turns the anchors, the second draws
// the n - 1 segments from those rotations and sets the colliders. Walker and handle are placed in
// between, and the bodies are frozen last.
bool Zipline::Rebuild() {
    int n = anchorsHolder ? anchorsHolder->childCount() : 0;
    if (n < 2) {
        Log::Error("Zipline '" + gameObject()->name() +
                   "' cannot be rebuilt: it needs at least two anchor points under its anchors "
                   "holder, it has " +
                   std::to_string(n));
        return false;
    }
    glm::vec3 holderPosition = anchorsHolder->position();
    anchors.assign(n, ZiplineAnchor{});
    for (int i = 0; i < n; ++i) {
        Transform* child = anchorsHolder->GetChild(i);
        ZiplineAnchor& a = anchors[i];
        a.t = child;
        a.isLast = i >= n - 1;
        a.localPosition = child->position() - holderPosition;
        a.rb = child->GetComponent<Rigidbody>();
        a.col = child->GetComponent<Collider>();
        if (!a.isLast) {
            glm::vec3 toNext = anchorsHolder->GetChild(i + 1)->position() - child->position();
            a.nextAnchorRotation =
                Mathf::FromToRotation(glm::vec3(1.0f, 0.0f, 0.0f), glm::normalize(toNext));
            child->setRotation(a.nextAnchorRotation);
        }
        // With three anchors the records link as (-1, 1), (0, 2) and (1, -1).
        a.previous = i - 1;
        a.next = a.isLast ? -1 : i + 1;
    }

    const ZiplineAnchor& first = anchors[0];
    glm::vec3 start = first.t->position();
    glm::vec3 d = glm::normalize(anchors[1].t->position() - start);
    // The start lies 1.5 units down the first segment: for anchors at x = 0 and x = 10 on a level
    // cable, walker and handle begin at x = 1.5.
    glm::vec3 handleStart = start + 1.5f * d;
    if (ziplineGrab) {
        Transform* handle = ziplineGrab->transform();
        handle->setPosition(handleStart);
        // The right-hand factor acts first: the handle is aligned with the segment, then turned
        // about world z by the offset.
        handle->setRotation(Mathf::AngleAxis(ziplineGrabRebuildRotationOffset, {0, 0, 1}) *
                            first.nextAnchorRotation);
    }
    if (ziplineWalkerT) {
        ziplineWalkerT->setRotation(first.nextAnchorRotation);
        ziplineWalkerT->setPosition(handleStart);
    }

    ClearExistingConnections();
    for (int i = 0; i + 1 < n; ++i) {
        const ZiplineAnchor& a = anchors[i];
        if (connectionPrefab && connectionsHolder) {
            GameObject* segment = Instantiate(connectionPrefab.get(), a.t->position(),
                                              a.nextAnchorRotation, connectionsHolder.get());
            segment->SetActive(true);
            glm::vec3 scale = segment->transform()->localScale();
            // The prefab is one unit long, so a gap of 7 needs an x scale of 7; y and z keep the
            // prefab's thickness.
            scale.x = glm::distance(a.t->position(), anchors[i + 1].t->position());
            segment->transform()->setLocalScale(scale);
        }
        // Of four anchors, 0 and 3 end up enabled and 1 and 2 disabled. SwitchToNextAnchor enables
        // a middle one some time after the walker arrives.
        if (a.col) a.col->setEnabled(i == 0);
    }
    if (anchors.back().col) anchors.back().col->setEnabled(true);
    // Awake may have run while the list was still empty, and the colliders have just been looked
    // up afresh, so the pairs are registered again.
    IgnoreHandleAgainstAnchors();

    if (walker && first.rb) walker->setConnectedBody(first.rb.get());
    if (ziplineWalker) {
        ziplineWalker->setIsKinematic(true);
        ziplineWalker->setVelocity(glm::vec3(0.0f));
    }
    if (ziplineGrab) ziplineGrab->setIsKinematic(activateOnGrab);
    return true;
}

void Zipline::ClearExistingConnections() {
    if (!connectionsHolder) return;
    // Taken off the holder at once so that a rebuild in the same frame sees only its own
    // segments; the objects themselves go at the end of the frame.
    std::vector<Transform*> old = connectionsHolder->children();
    // Detaching a child changes the holder's own list; the loop runs over a separate vector and is
    // not disturbed.
    for (Transform* child : old) {
        child->SetParent(nullptr);
        Destroy(child->gameObject());
    }
}

void Zipline::ZiplineUpdate() {
    int c = currentWalkerConnection;
    int n = static_cast<int>(anchors.size());
    // On the last anchor there is no segment left to test. An empty list also stops here, because
    // c >= -1 holds for index 0.
    if (c >= n - 1 || c < 0 || !ziplineWalkerT) return;
    const ZiplineAnchor& current = anchors[c];
    const ZiplineAnchor& next = anchors[c + 1];
    if (!current.t || !next.t) return;
    glm::vec3 w = ziplineWalkerT->position();
    glm::vec3 from = current.t->position();
    glm::vec3 to = next.t->position();
    float r2 = ziplineSwitchDstThreshold * ziplineSwitchDstThreshold;
    float s = SqrDistance(w, to);

    // A fast walker can go past the next anchor between two tests without ever coming
    // within the switch distance; having gone beyond it along the segment counts as arriving.
    glm::vec3 segment = to - from;
    float length2 = glm::dot(segment, segment);
    // Compares the walker's projection on the segment with the full length. For a segment of 4
    // along x, length2 is 16; a walker at x = 5 gives 20 and has passed, one at x = 3.97 gives
    // 15.88 and has not, but lies within the 0.05 switch distance.
    bool passed = length2 > 0.0f && glm::dot(w - from, segment) >= length2;

    // Tested before the distances, so an overshoot counts wherever the walker is now. The switch
    // puts it back on the anchor.
    if (passed) {
        SwitchToNextAnchor();
        leftSwitchZone = true;
    } else if (SqrDistance(w, from) < r2) {
        leftSwitchZone = true;
    } else if (s < r2) {
        // The flag is cleared on the open stretch between two anchors and set near either end, so
        // one arrival makes one switch.
        if (!leftSwitchZone) SwitchToNextAnchor();
        leftSwitchZone = true;
    } else {
        leftSwitchZone = false;
    }
    lastWalkerSqrDistance = s;
}

void Zipline::SwitchToNextAnchor() {
    int n = static_cast<int>(anchors.size());
    if (currentWalkerConnection + 1 >= n) return;
    int c = ++currentWalkerConnection;
    ZiplineAnchor& arrived = anchors[c];
    // Copied before the anchor is turned: it is the direction of the segment just finished.
    const glm::quat arriving = anchors[c - 1].nextAnchorRotation;
    // The last anchor has no next segment: the walker keeps the direction it came in and
    // stops there.
    const bool last = arrived.isLast || IsZero(arrived.nextAnchorRotation);
    const glm::quat leaving = last ? arriving : arrived.nextAnchorRotation;

    // The joints are attached while the anchor has the direction the walker came in with, and
    // SyncTransforms hands that pose to the physics first. The anchor turns to the next segment
    // after the joints are attached.
    if (arrived.t) arrived.t->setRotation(arriving);
    Physics::SyncTransforms();
    if (ziplineWalker && arrived.rb)
        for (ConfigurableJoint* joint :
             ziplineWalker->gameObject()->GetComponents<ConfigurableJoint>())
            joint->setConnectedBody(arrived.rb.get());
    if (arrived.t) arrived.t->setRotation(leaving);

    if (ziplineWalker && arrived.t) {
        ziplineWalker->transform()->setPosition(arrived.t->position());
        if (last) {
            ziplineWalker->setVelocity(glm::vec3(0.0f));
            ziplineWalker->setIsKinematic(true);
        } else {
            // Keeps the speed and changes the direction: a velocity of (3, -4, 0) has length 5 and
            // becomes (5, 0, 0) on a segment along +x.
            float speed = glm::length(ziplineWalker->velocity());
            ziplineWalker->setVelocity(speed * glm::normalize(Direction(leaving)));
        }
    }

    // The collider to enable is the one current when the delay is over, and only while this
    // zipline still exists.
    Ref<Zipline> self = this;
    // Arrivals at anchor 1 and, 0.3 later, at anchor 2 both enable the collider of anchor 2, since
    // the index is read when the action runs.
    CoroutineManager::instance()->RunAction(
        [self] {
            Zipline* z = self.get();
            if (!z) return;
            int current = z->currentWalkerConnection;
            if (current < 0 || current >= static_cast<int>(z->anchors.size())) return;
            if (Collider* col = z->anchors[current].col.get()) col->setEnabled(true);
        },
        0.5f);
}
