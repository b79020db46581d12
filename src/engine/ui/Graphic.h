// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/tween/IColorTarget.h"

#include <vector>

namespace gf {

class RectTransform;

// Something a canvas draws in its node's rectangle (one per node); with raycastTarget it also takes
// pointer presses for its node and the node's ancestors.
class Graphic : public Component, public IColorTarget {
public:
    Color color;
    bool raycastTarget = true;

    // The node's rectangle (a node of a canvas always has one).
    RectTransform* rectTransform() const;

    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }
    GameObject* colorTargetObject() const override { return gameObject(); }

    // Whether anything that decides how it looks was set since the canvas laid it out (compared, not
    // hashed: the canvas asks every frame).
    virtual bool LookChanged() const { return color != _laidColor; }

protected:
    friend class Canvas;

    // After the canvas placed the node; `pixelsPerUnit` is the canvas's output pixels per canvas unit.
    virtual void OnLayout(float pixelsPerUnit) { (void)pixelsPerUnit; }
    // Draws in output pixels through the node's map; the canvas has set the clip.
    virtual void DrawGraphic(Renderer& renderer, float pixelsPerUnit) = 0;
    // Keeps the look the canvas laid out, for LookChanged.
    virtual void KeepLook() {
        _laidColor = color;
        _laidOut = true;
    }
    // The box of the output pixels DrawGraphic may touch as laid out: the node's turned and scaled
    // rectangle.
    virtual RectF DrawnRect(float pixelsPerUnit) const;
    // Not laid out yet: a graphic new to the canvas (perhaps where a destroyed one was).
    bool fresh() const { return !_laidOut; }
    // Draws the mesh, quads of four vertices with opposite corners first and third, each tinted by
    // its vertices' colour. Upright quads go as copies and fills: several times cheaper than
    // triangles in software, and a copy of a texture's own size is drawn the same however a clip cuts
    // it.
    void SubmitMesh(Renderer& renderer, const Texture* texture) const;

    std::vector<Vertex> _vertices;  // reused from frame to frame
    std::vector<int> _indices;

private:
    mutable RectTransform* _rectTransform = nullptr;
    Color _laidColor;
    bool _laidOut = false;
};

}  // namespace gf
