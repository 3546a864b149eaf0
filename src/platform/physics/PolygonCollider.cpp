/*
 * Turns a corner outline into convex pieces appended to the caller's list. Both setters store
 * their value and then call Rebuild, so a changed outline does not wait for another call. Pieces
 * shifts the corners by the centre, puts them in counter-clockwise order, and then emits either
 * the whole polygon or the triangles from Triangulate.
 */
#include "platform/physics/PolygonCollider.h"

#include <algorithm>
#include <numeric>

namespace {

float Cross(const glm::vec2& a, const glm::vec2& b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace sum: positive for counter-clockwise corners, negative for clockwise. (0,0), (1,0),
// (1,1) gives 0.5 * (0 + 1 + 0) = 0.5.
float SignedArea(const std::vector<glm::vec2>& p) {
    float area = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) area += Cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * area;
}

bool IsConvex(const std::vector<glm::vec2>& p) {
    float sign = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const glm::vec2& a = p[i];
        const glm::vec2& b = p[(i + 1) % p.size()];
        const glm::vec2& c = p[(i + 2) % p.size()];
        float turn = Cross(b - a, c - b);
        // Corners in a straight line have no turn direction, so they neither set the sign nor
        // break it.
        if (turn == 0.0f) continue;
        if (sign == 0.0f) sign = turn;
        if ((turn > 0.0f) != (sign > 0.0f)) return false;
    }
    return true;
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside.
bool InTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f &&
           Cross(a - c, p - c) >= 0.0f;
}

// Ear clipping of a simple counter-clockwise polygon. A self-crossing outline stops early and
// keeps the triangles found so far.
void Triangulate(const std::vector<glm::vec2>& p, std::vector<ColliderPiece>& out) {
    std::vector<std::size_t> left(p.size());
    std::iota(left.begin(), left.end(), 0);
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
            // Adding the size first keeps the unsigned index from wrapping below zero: with 5 left
            // and i = 0 this is 4.
            std::size_t ia = left[(i + left.size() - 1) % left.size()];
            std::size_t ib = left[i];
            std::size_t ic = left[(i + 1) % left.size()];
            const glm::vec2 &a = p[ia], &b = p[ib], &c = p[ic];
            if (Cross(b - a, c - b) <= 0.0f) continue;
            bool empty = true;
            for (std::size_t j : left)
                if (j != ia && j != ib && j != ic && InTriangle(p[j], a, b, c)) empty = false;
            if (!empty) continue;
            ColliderPiece triangle;
            triangle.points = {a, b, c};
            out.push_back(std::move(triangle));
            // Cutting off the tip b shifts the later indices, so the scan restarts on the smaller
            // outline.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // A full pass without an ear would repeat forever.
        if (!clipped) return;
    }
    ColliderPiece last;
    for (std::size_t j : left) last.points.push_back(p[j]);
    out.push_back(std::move(last));
}

}  // namespace

void PolygonCollider::setCenter(const glm::vec3& center) {
    center_ = center;
    Rebuild();
}

void PolygonCollider::setPoints(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    Rebuild();
}

void PolygonCollider::Pieces(std::vector<ColliderPiece>& out) const {
    if (points_.size() < 3) return;
    std::vector<glm::vec2> p;
    for (const glm::vec2& q : points_) p.push_back(q + glm::vec2(center_));
    // Triangulate accepts only left turns as ears, so a clockwise outline has to be reversed
    // first.
    if (SignedArea(p) < 0.0f) std::reverse(p.begin(), p.end());
    if (p.size() <= 8 && IsConvex(p)) {
        ColliderPiece polygon;
        polygon.points = std::move(p);
        out.push_back(std::move(polygon));
        return;
    }
    Triangulate(p, out);
}
