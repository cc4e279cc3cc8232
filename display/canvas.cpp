/*
 * Builds, composes and inverts the transforms that place clips, and finds the upright box around a
 * transformed rectangle.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace display {

Matrix Matrix::of(const Pose& p) {
    double r = p.rotation * M_PI / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    // Scales first, then rotates, then moves: with scale (2, 1) and rotation 90, point (1, 0)
    // lands at (0, 2) plus the offset.
    return Matrix{p.scaleX * cs, p.scaleX * sn, -p.scaleY * sn, p.scaleY * cs, p.x, p.y};
}

Matrix Matrix::operator*(const Matrix& m) const {
    return Matrix{a * m.a + c * m.b,  b * m.a + d * m.b,       a * m.c + c * m.d,
                  b * m.c + d * m.d,  a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Matrix Matrix::inverse() const {
    double det = a * d - b * c;
    // A zero scale has no inverse; the all-zero matrix then sends every point to (0, 0) instead of
    // dividing by zero.
    if (det == 0) return Matrix{0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Matrix::box(const Rect& r) const {
    double xs[4] = {r.x, r.x + r.w, r.x, r.x + r.w}, ys[4] = {r.y, r.y, r.y + r.h, r.y + r.h};
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int i = 0; i < 4; ++i) {
        double gx, gy;
        apply(xs[i], ys[i], gx, gy);
        x0 = std::min(x0, gx), y0 = std::min(y0, gy), x1 = std::max(x1, gx), y1 = std::max(y1, gy);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace display
