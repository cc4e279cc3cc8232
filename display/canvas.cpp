#include "canvas.h"

#include <cmath>

namespace display {

Matrix Matrix::of(const Pose& p) {
    double r = p.rotation * M_PI / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return Matrix{p.scaleX * cs, p.scaleX * sn, -p.scaleY * sn, p.scaleY * cs, p.x, p.y};
}

Matrix Matrix::operator*(const Matrix& m) const {
    return Matrix{a * m.a + c * m.b,  b * m.a + d * m.b,       a * m.c + c * m.d,
                  b * m.c + d * m.d,  a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Matrix Matrix::inverse() const {
    double det = a * d - b * c;
    if (det == 0) return Matrix{0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace display
