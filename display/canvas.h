// What the display tree needs of a renderer: draw leaves under an affine transform, and tell
// whether a picture is opaque at a point (hit tests follow what is drawn).
#pragma once

#include <string>

#include "library.h"

namespace display {

// Affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix of(const Pose& p);
    Matrix operator*(const Matrix& inner) const;  // this after inner
    Matrix inverse() const;
    void apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + tx;
        oy = b * x + d * y + ty;
    }
    // The axis-aligned box that rectangle r covers under this transform.
    Rect box(const Rect& r) const;
};

struct Glow {
    Rgba color = 0xffff66ff;
    double blur = 8;
    double strength = 2;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    // Draws a leaf whose own box is leaf.box, under `m` (symbol space to design area).
    // `text` is the current text of a text field.
    virtual void draw(const Leaf& leaf, const std::string& text, const Matrix& m, double alpha) = 0;
    // Draws only the halo a glow puts around the leaf. The stage draws the halos of all the
    // leaves of a glowing clip first, then the leaves, so the halo lies behind the whole clip.
    virtual void drawHalo(const Leaf& leaf, const std::string& text, const Matrix& m, double alpha,
                          const Glow& glow) {}
    // Until the matching popClip, draws only inside `r` (symbol space) under `m`, within any
    // clipping already in force. Canvases that cannot clip may ignore it.
    virtual void pushClip(const Rect& r, const Matrix& m) {}
    virtual void popClip() {}
};

class PictureSource {
public:
    virtual ~PictureSource() = default;
    // Whether the picture drawn into `box` covers point (x, y) of the symbol's space.
    virtual bool opaqueAt(const std::string& picture, const Rect& box, double x, double y) = 0;
};

// Treats every picture as opaque over its whole box.
class BoxPictures : public PictureSource {
public:
    bool opaqueAt(const std::string&, const Rect& box, double x, double y) override {
        return box.contains(x, y);
    }
};

}  // namespace display
