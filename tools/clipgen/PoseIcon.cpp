/*
 * Picks the pose that represents a stunt and writes it as a JSON sprite of round-capped lines and
 * a ring. SpriteJson solves the pose into joint positions, measures their bounds, then scales and
 * centres the points so that the longer side fills the sprite inside its margin. Shapes are
 * emitted from back to front.
 */
#include "PoseIcon.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include <glm/glm.hpp>

#include "PoseFigure.h"

namespace {

constexpr float kLongSide = 1.0f;  // sprite units along the figure's longer side
constexpr float kMargin = 0.06f;   // sprite units around the figure
constexpr float kBone = 0.08f;     // metres of line width before scaling
constexpr const char* kNear = "#FFFFFF";
constexpr const char* kFar = "#C9CED8";  // the far arm and leg, a shade darker

// Tiny negatives such as -0.00001 print as "-0.0000"; dropping the sign keeps equal coordinates
// textually equal.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    std::string s = text;
    if (s == "-0.0000") s = "0.0000";
    return s;
}

std::string Point(glm::vec2 p) {
    return "[" + Number(p.x) + ", " + Number(p.y) + "]";
}

}  // namespace

// The clip must have at least one key. A loop of two keys only repeats its first pose, so the last
// key serves there as well.
const Pose& PoseIcon::KeyPose(const KeyedClip& clip) {
    if (clip.loop && clip.keys.size() > 2) return clip.keys[1].pose;
    return clip.keys.back().pose;
}

// The pointers refer into `motions`, which must outlive them and not be resized meanwhile. Clips
// without keys are left out, which keeps KeyPose's precondition.
std::vector<const KeyedClip*> PoseIcon::Stunts(const std::vector<KeyedClip>& motions) {
    std::vector<const KeyedClip*> stunts;
    for (const KeyedClip& clip : motions)
        if (clip.name.rfind("stunt_", 0) == 0 && !clip.keys.empty()) stunts.push_back(&clip);
    return stunts;
}

std::string PoseIcon::SpriteJson(const std::string& stuntName, const Pose& pose) {
    const PoseFigure f = PoseFigure::Solve(pose);
    const float r = PoseFigure::headRadius;
    // Bounds start from the head's circle, as the joints alone would miss its radius.
    glm::vec2 lo = f.headCentre - r, hi = f.headCentre + r;
    for (glm::vec2 p : {f.hip, f.spine1, f.spine2, f.neck, f.shoulder, f.rElbow, f.rHand, f.lElbow,
                        f.lHand, f.rKnee, f.rAnkle, f.rToe, f.lKnee, f.lAnkle, f.lToe}) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The sprite takes the figure's own proportions, so a long pose is not a thin line in a
    // square; the shop's image keeps the aspect.
    const glm::vec2 span = hi - lo + kBone;
    // Standing neutrally, the figure is 1.74 high, 1.82 with the line width, so the scale is 0.88
    // / 1.82, about 0.48. The width in the span also keeps the divisor above zero.
    const float scale = (kLongSide - 2 * kMargin) / std::max(span.x, span.y);
    const glm::vec2 size = span * scale + 2 * kMargin;
    const glm::vec2 centre = (lo + hi) * 0.5f;
    auto at = [&](glm::vec2 p) { return (p - centre) * scale; };
    const float width = kBone * scale;

    std::string shapes;
    auto line = [&](std::initializer_list<glm::vec2> points, const char* colour) {
        std::string list;
        for (glm::vec2 p : points) list += (list.empty() ? "" : ", ") + Point(at(p));
        shapes += "    {\"type\": \"line\", \"points\": [" + list +
                  "], \"width\": " + Number(width) + ", \"cap\": \"round\", \"fill\": \"" + colour +
                  "\"},\n";
    };
    // Far side first, so the near limbs cross over it.
    line({f.shoulder, f.lElbow, f.lHand}, kFar);
    line({f.hip, f.lKnee, f.lAnkle, f.lToe}, kFar);
    const glm::vec2 toNeck = f.neck - f.headCentre;
    const float gap = glm::length(toNeck);
    // Ends the neck line on the ring's middle radius instead of inside the face. With a gap of
    // 0.20 and r = 0.16 the chin lies 0.04 beyond the neck.
    const glm::vec2 chin = gap > r ? f.headCentre + toNeck * (r / gap) : f.neck;
    line({f.hip, f.spine1, f.spine2, f.neck, chin}, kNear);
    line({f.hip, f.rKnee, f.rAnkle, f.rToe}, kNear);
    line({f.shoulder, f.rElbow, f.rHand}, kNear);
    // The ring comes last because it alone has no trailing comma, which JSON forbids after the
    // final element.
    shapes += "    {\"type\": \"ring\", \"center\": " + Point(at(f.headCentre)) +
              ", \"radius\": " + Number((r + kBone / 2) * scale) +
              ", \"innerRadius\": " + Number((r - kBone / 2) * scale) + ", \"fill\": \"" + kNear +
              "\"}\n";
    return "{\n  \"comment\": \"The key pose of " + stuntName +
           ", written by clipgen. White: the game tints it.\",\n  \"size\": [" + Number(size.x) +
           ", " + Number(size.y) + "],\n  \"pixelsPerUnit\": 128,\n  \"shapes\": [\n" + shapes +
           "  ]\n}\n";
}
