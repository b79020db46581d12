// SPDX-License-Identifier: MIT
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHash.h"

#include <algorithm>
#include <cmath>

namespace gf {
namespace {

// What the canvas reads of a node, found in one pass over its components.
struct NodeParts {
    // Lays out a tree of UI nodes and serves drawing, pointer hits and change reports from flat
    // lists made on the way. LayoutIfChanged compares the present state with what the last layout
    // recorded and, if they differ, walks the tree through LayoutNode, which refills _nodes,
    // _entries and _clips. Draw runs through _entries forwards and Raycast backwards, so what is
    // painted last is hit first. Entries refer to clips by index, so both lists must be rebuilt
    // together.
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    RectMask* mask = nullptr;
};

NodeParts PartsOf(const GameObject& node) {
    NodeParts parts;
    for (const auto& c : node.components()) {
        // A component waiting for destruction is passed over, so a replacement added beside it is
        // found. Otherwise the first of each kind wins.
        if (c->destroyPending()) continue;
        Component* component = c.get();
        if (!parts.rect) parts.rect = dynamic_cast<RectTransform*>(component);
        if (!parts.graphic) parts.graphic = dynamic_cast<Graphic*>(component);
        if (!parts.mask) parts.mask = dynamic_cast<RectMask*>(component);
    }
    return parts;
}

RectF Intersect(const RectF& a, const RectF& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w);
    const float y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet give zero width or height, never a negative one. {0, 0, 100,
    // 100} with {60, 80, 100, 100} gives {60, 80, 40, 20}.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool Inside(const RectF& r, Vector2 p) {
    // Left and top edges count as inside, right and bottom do not, so a point on the border of two
    // adjoining rectangles belongs to one only.
    return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

RectInt Covering(const RectF& r) { return PixelsCovering(r.x, r.y, r.x + r.w, r.y + r.h); }

}  // namespace

float Canvas::ScaleFor(Vector2Int output) {
    // A size without pixels gets scale 1, which keeps the division by the scale in LayoutIfChanged
    // valid.
    if (output.x <= 0 || output.y <= 0) return 1.f;
    // The smaller ratio wins: 1920 x 1080 gives min(1.78, 0.5625) = 0.5625, and so a canvas about
    // 3413 x 1920.
    return std::min(static_cast<float>(output.x) / kReferenceResolution.x,
                    static_cast<float>(output.y) / kReferenceResolution.y);
}

Vector2Int Canvas::ScreenSize() {
    const Vector2Int screen = Screen::size();
    if (screen.x > 0 && screen.y > 0) return screen;
    return {static_cast<int32_t>(kReferenceResolution.x), static_cast<int32_t>(kReferenceResolution.y)};
}

void Canvas::Awake() {
    _root = gameObject()->GetComponent<RectTransform>();
    if (!_root) _root = gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { _active.push_back(this); }

void Canvas::OnDisable() { std::erase(_active, this); }

bool Canvas::Changed(Vector2Int output) const {
    if (!_laidOut || output != _output || sortingOrder != _laidOutSortingOrder) return true;
    // The tree first: a destroyed node leaves it before the lists below could point at it.
    if (Transform::watchedChanges() != _laidOutTree) return true;
    for (const RectTransform* node : _nodes) {
        if (node->movedSinceLayout()) return true;
    }
    for (const Entry& entry : _entries) {
        if (entry.graphic->LookChanged()) return true;
    }
    return false;
}

size_t Canvas::stateHash() const {
    size_t seed = 0;
    HashMix(seed, _layoutCount);
    // A waiting change alters the hash before any layout has run; the layout then alters it again
    // through the count.
    HashMix(seed, Changed(ScreenSize()));
    return seed;
}

void Canvas::LayoutIfChanged() { LayoutIfChanged(ScreenSize()); }

void Canvas::LayoutIfChanged(Vector2Int output) {
    if (!_root || !Changed(output)) return;
    // A new scale moves everything, a new sorting order puts it above or below other drawables.
    if (!_laidOut || output != _output || sortingOrder != _laidOutSortingOrder) _changes.MarkWhole();
    // Stored only after the comparison above, which needs the previous values.
    _laidOut = true;
    _output = output;
    _laidOutSortingOrder = sortingOrder;
    _layoutCount++;
    _scale = ScaleFor(output);
    _size = {static_cast<float>(output.x) / _scale, static_cast<float>(output.y) / _scale};
    // Canvas units are y up from the centre; output pixels y down from the top-left.
    const UiMatrix toScreen{
        _scale, 0.f, 0.f, -_scale, static_cast<float>(output.x) * 0.5f, static_cast<float>(output.y) * 0.5f};
    _root->LayoutRoot(_size, toScreen, this);
    _nodes.clear();
    _entries.clear();
    _clips.clear();
    _changes.BeginLayout();
    // The root has its rectangle and matrix from LayoutRoot by now; -1 means no mask applies yet.
    LayoutNode(*_root, -1);
    _changes.EndLayout();
    // After the walk: laying out watches the nodes, and a text's layout may touch its own look.
    _laidOutTree = Transform::watchedChanges();
}

// Walks depth first, listing a node's graphic before its children's. The caller must have laid out
// `node` already, since its rectangle and matrix are read here. `clip` is the mask area inherited
// from its ancestors.
void Canvas::LayoutNode(RectTransform& node, int clip) {
    const NodeParts parts = PartsOf(*node.gameObject());
    _nodes.push_back(&node);
    if (parts.graphic && parts.graphic->enabled()) {
        parts.graphic->OnLayout(_scale);
        // After OnLayout, which may touch the look.
        const bool changed = parts.graphic->fresh() || parts.graphic->LookChanged();
        // Must follow the reading of `changed`: keeping the look first would hide the change from
        // the change areas.
        parts.graphic->KeepLook();
        _entries.push_back({parts.graphic, clip});
        NoteDrawn(*parts.graphic, clip, changed);
    }
    // A mask clips the node's descendants, not its own graphic, which was listed with the
    // inherited clip.
    int childClip = clip;
    if (parts.mask && parts.mask->enabled()) {
        const RectF own = node.screenRect();
        // Already cut to the enclosing clip, so one index stands for a whole chain of nested
        // masks.
        _clips.push_back(clip >= 0 ? Intersect(_clips[static_cast<size_t>(clip)], own) : own);
        childClip = static_cast<int>(_clips.size()) - 1;
    }
    for (const Transform* child : node.transform()->children()) {
        GameObject* object = child->gameObject();
        // activeSelf is enough for a child, as the walk never descends through an inactive one.
        if (!object->activeSelf()) continue;
        RectTransform* rect = object->GetComponent<RectTransform>();
        // A child without a RectTransform ends the walk there, and nodes below it are not laid out
        // either.
        if (!rect) continue;
        rect->Layout(node.rect(), node.localToScreen(), this);
        LayoutNode(*rect, childClip);
    }
}

RectInt Canvas::DrawnArea(const Graphic& graphic, int clip) const {
    RectInt drawn = Covering(graphic.DrawnRect(_scale));
    // Antialiased edges and rounding reach a little past the geometry.
    constexpr int32_t kPad = 2;
    // Empty areas are left alone, as padding would make 4 x 4 pixels out of nothing. {10, 10, 20,
    // 20} becomes {8, 8, 24, 24}.
    if (!drawn.empty()) drawn = {drawn.x - kPad, drawn.y - kPad, drawn.w + 2 * kPad, drawn.h + 2 * kPad};
    return clip >= 0 ? Intersection(drawn, Covering(_clips[static_cast<size_t>(clip)])) : drawn;
}

void Canvas::NoteDrawn(const Graphic& graphic, int clip, bool changed) {
    std::optional<RectInt> clipped;
    // Passed on as a rectangle, because an index into _clips means nothing after the next layout.
    if (clip >= 0) clipped = Covering(_clips[static_cast<size_t>(clip)]);
    _changes.Add(&graphic, DrawnArea(graphic, clip), clipped, changed);
}

bool Canvas::ChangedAreas(Vector2Int output, std::vector<RectInt>& areas) const {
    // A change not laid out yet is laid out by Draw, too late to be placed.
    if (!_laidOut || Changed(output)) return false;
    return _changes.Collect(areas);
}

Graphic* Canvas::Raycast(Vector2 screen) {
    LayoutIfChanged();
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        Graphic* graphic = it->graphic;
        if (!graphic->raycastTarget) continue;
        if (it->clip >= 0 && !Inside(_clips[static_cast<size_t>(it->clip)], screen)) continue;
        if (graphic->rectTransform()->ContainsScreenPoint(screen)) return graphic;
    }
    return nullptr;
}

void Canvas::Draw(Renderer& renderer) {
    LayoutIfChanged(renderer.outputSize());
    // Cleared before the loop, so that areas noted by Redraw below survive for the next frame.
    _changes.Drawn();
    const std::optional<RectInt> outside = renderer.clipRect();
    const SpriteCache* sprites = SpriteCache::Current();
    // -1 stands for the clip the renderer came with, so leading unmasked entries need no
    // SetClipRect.
    int clip = -1;
    for (const Entry& entry : _entries) {
        if (entry.clip != clip) {
            clip = entry.clip;
            renderer.SetClipRect(
                clip >= 0 ? std::optional<RectInt>(Covering(_clips[static_cast<size_t>(clip)])) : outside);
        }
        const uint64_t standIns = sprites ? sprites->standInsServed() : 0;
        entry.graphic->DrawGraphic(renderer, _scale);
        // Drawn from a raster of another size: its own raster may come next frame.
        if (sprites && sprites->standInsServed() != standIns)
            _changes.Redraw(DrawnArea(*entry.graphic, clip));
    }
    // Gives the renderer back its own clip if the last entry was masked.
    if (clip >= 0) renderer.SetClipRect(outside);
}

}  // namespace gf
