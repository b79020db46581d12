// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Drawable.h"
#include "engine/render/Rect.h"
#include "engine/ui/CanvasChanges.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace gf {

class Graphic;
class RectTransform;

// The root of a UI tree. Lays its nodes out in canvas units, scaled from the 1080 x 1920 reference so
// that the whole reference always fits the output (a tall phone gets a canvas 1080 wide and taller, a
// landscape window a wider one), and draws their graphics above the board in tree order: a parent
// before its children, children in sibling order, active nodes only. Layout runs at most once a frame
// and only when something it reads changed: the tree of its watched nodes (Transform::watchedChanges),
// or a value a laid-out node or graphic holds (compared over the flat list of the last layout).
class Canvas : public Component, public Drawable {
public:
    static constexpr Vector2 kReferenceResolution{1080.f, 1920.f};
    // Above every sprite, particle and line order the game uses (the HUD's 10000, flights' 20000).
    static constexpr int kDrawOrderBase = 1000000;

    // Higher orders draw on top of lower ones and take pointer presses first.
    int sortingOrder = 0;

    // Output pixels per canvas unit for an output of `output` pixels.
    static float ScaleFor(Vector2Int output);
    // Enabled canvases on active objects, in the order they became so.
    static const std::vector<Canvas*>& active() { return _active; }

    // As of the last layout.
    float scaleFactor() const { return _scale; }
    Vector2 size() const { return _size; }
    // Lays out for the screen's size when anything changed since the last layout.
    void LayoutIfChanged();
    // The topmost active raycast target under a point (output pixels) that no mask clips away.
    Graphic* Raycast(Vector2 screen);
    // How many layouts ran (tests and benchmarks see a still screen skip them).
    int64_t layoutCount() const { return _layoutCount; }

    void Draw(Renderer& renderer) override;
    int drawOrder() const override { return kDrawOrderBase + sortingOrder; }
    // Moves on with each layout and while a change waits for one, so a still screen keeps it.
    size_t stateHash() const override;
    // The whole output: a screen's graphics reach most of it, and its state tells when any changed.
    std::optional<RectInt> ScreenBounds(Vector2Int output) const override {
        return RectInt{0, 0, output.x, output.y};
    }
    // Where its graphics changed since it was last drawn (see CanvasChanges), so that a ticking counter
    // redraws the counter and not the screen.
    bool ChangedAreas(Vector2Int output, std::vector<RectInt>& areas) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { LayoutIfChanged(); }

private:
    struct Entry {
        Graphic* graphic;
        int clip;  // index into _clips, -1: none
    };

    static Vector2Int ScreenSize();
    bool Changed(Vector2Int output) const;
    void LayoutIfChanged(Vector2Int output);
    void LayoutNode(RectTransform& node, int clip);
    // Lists a laid-out graphic's pixels for the change areas.
    void NoteDrawn(const Graphic& graphic, int clip, bool changed);
    // The output pixels the graphic may touch as laid out, within its clip.
    RectInt DrawnArea(const Graphic& graphic, int clip) const;

    static inline std::vector<Canvas*> _active;

    RectTransform* _root = nullptr;
    Vector2Int _output{0, 0};
    uint64_t _laidOutTree = 0;
    int _laidOutSortingOrder = 0;
    bool _laidOut = false;
    int64_t _layoutCount = 0;
    float _scale = 1.f;
    Vector2 _size;
    std::vector<RectTransform*> _nodes;  // laid out
    std::vector<Entry> _entries;         // draw order
    std::vector<RectF> _clips;           // output pixels
    CanvasChanges _changes;
};

}  // namespace gf
