// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Rect.h"
#include "game/turn/MatchData.h"

#include <array>
#include <string>
#include <vector>

namespace gf {

class LineRenderer;

// The hint's animated outline around the cells of the booster shape a move would make.
// A closed line through cell corners; unused points repeat the first so the line closes. Drawn by a
// line renderer on the same object, above the items, its texture cycling through `textures`.
class HintBorder : public Component {
public:
    static constexpr size_t kPointCount = 10;
    static constexpr float fps = 5.f;
    // World width of the drawn band and its drawing order (over the items, under the bursts).
    static constexpr float kLineWidth = 0.16f;
    // The frames picture a glowing cell outline; the line shows the straight stretch of its top rim,
    // so the bright sweep of the frames runs along the line.
    static constexpr RectF kRimStrip{0.23f, 0.f, 0.55f, 0.15f};
    static constexpr int kSortingOrder = 40;

    // Texture frames of the line, in order.
    std::vector<std::string> textures{"effects/hint_border_0", "effects/hint_border_1",
                                      "effects/hint_border_2", "effects/hint_border_3"};

    // Shapes the line around the match's cells and shows it (a shape of three changes nothing).
    void SetCells(const MatchData& match);
    void Hide();
    bool isShown() const;

    const std::array<Vector3, kPointCount>& points() const { return _points; }
    const std::string& currentTexture() const { return textures[_frame]; }
    // The renderer that draws the outline.
    LineRenderer* line();

protected:
    void Awake() override { line(); }
    void Update() override;

private:
    void SetRectangle(Vector2Int lowerLeftCell, Vector2Int upperRightCell);
    void SetOutline(const std::vector<Vector3>& corners);
    void UpdateLine();

    LineRenderer* _line = nullptr;
    std::array<Vector3, kPointCount> _points{};
    size_t _frame = 0;
    float _counter = 0.f;
};

}  // namespace gf
