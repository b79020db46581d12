// SPDX-License-Identifier: MIT
#include "game/turn/HintBorder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/board/LevelGrid.h"
#include "game/core/LogUtil.h"

#include <algorithm>
#include <map>
#include <string>

namespace gf {
namespace {

// Outlines the cells of a match in world space and animates the line that draws them. SetCells
// sorts the cells, picks corners by match type and stores them in the fixed-size _points;
// UpdateLine passes the distinct ones to the line renderer, and Update cycles the texture. The
// shape code addresses cells by index, so it depends on that sort.
enum class Corner { LL, UL, UR, LR };

// Moves half a cell from the centre on both axes: a centre of (2.5, 0.5) with 1 by 1 cells gives
// (3, 1) for UR and (2, 0) for LL.
Vector3 CornerOf(Vector2Int cell, Corner corner) {
    const Vector3 size = LevelGrid::Grid()->cellSize;
    const Vector3 c = LevelGrid::GetCellCenterWorld(cell);
    const float dx = corner == Corner::UR || corner == Corner::LR ? size.x * 0.5f : -size.x * 0.5f;
    const float dy = corner == Corner::UL || corner == Corner::UR ? size.y * 0.5f : -size.y * 0.5f;
    return {c.x + dx, c.y + dy, 0.f};
}

// Drops the one cell that sticks out of a 2 x 2 square: the first column holding a single cell,
// else the first such row.
void DropNeedlessCell(std::vector<Vector2Int>& cells) {
    // With (0,0), (0,1), (1,0), (1,1), (2,0) the columns count 2, 2, 1, so (2,0) goes. If the
    // extra cell is (0,2), the columns count 3 and 2, and the row pass finds it. Erasing keeps the
    // remaining cells sorted, which the caller relies on.
    for (bool byColumn : {true, false}) {
        std::vector<int> order;
        std::map<int, int> count;
        for (Vector2Int c : cells) {
            const int key = byColumn ? c.x : c.y;
            if (count[key]++ == 0) order.push_back(key);
        }
        for (int key : order) {
            if (count[key] != 1) continue;
            const auto it = std::find_if(cells.begin(), cells.end(),
                                         [&](Vector2Int c) { return (byColumn ? c.x : c.y) == key; });
            LogUtil::Log("remove needless cell:(" + std::to_string(it->x) + ", " + std::to_string(it->y) +
                         ")");
            cells.erase(it);
            return;
        }
    }
}

}  // namespace

LineRenderer* HintBorder::line() {
    if (!_line) {
        _line = gameObject()->GetComponent<LineRenderer>();
        if (!_line) _line = gameObject()->AddComponent<LineRenderer>();
        _line->loop = true;
        _line->width = kLineWidth;
        _line->textureRect = kRimStrip;
        _line->sortingOrder = kSortingOrder;
        _line->sprite = currentTexture();
    }
    return _line;
}

// With six corners, points 6 to 9 are copies of point 0, so `used` falls from 10 to 6. Exact
// comparison is enough for copies, and the loop stops at 1, so one point is left even when all are
// equal.
void HintBorder::UpdateLine() {
    // The repeats of the first point that close the fixed-size list are left out: the renderer closes
    // the loop itself, and zero-length segments would pinch its corners.
    size_t used = kPointCount;
    while (used > 1 && _points[used - 1] == _points[0]) --used;
    LineRenderer* renderer = line();
    renderer->points.assign(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(used));
    renderer->sprite = currentTexture();
}

bool HintBorder::isShown() const { return gameObject()->activeSelf(); }

void HintBorder::Hide() { gameObject()->SetActive(false); }

void HintBorder::SetRectangle(Vector2Int lowerLeftCell, Vector2Int upperRightCell) {
    // The other two corners come from both cells, so a column of cells gets a rectangle too.
    const Vector3 lowerLeft = CornerOf(lowerLeftCell, Corner::LL);
    const Vector3 upperRight = CornerOf(upperRightCell, Corner::UR);
    SetOutline({lowerLeft, {lowerLeft.x, upperRight.y, 0.f}, upperRight, {upperRight.x, lowerLeft.y, 0.f}});
}

// The first corner fills the unused points, so `corners` must not be empty.
void HintBorder::SetOutline(const std::vector<Vector3>& corners) {
    for (size_t i = 0; i < kPointCount; ++i) _points[i] = i < corners.size() ? corners[i] : corners.front();
}

void HintBorder::SetCells(const MatchData& match) {
    std::vector<Vector2Int> cells = match.Matches;
    if (cells.size() > 1) {
        // Column by column, bottom to top: cells[0] becomes the lowest cell of the leftmost
        // column, and the last cell of a pair, a straight line or a square is its upper right one.
        std::sort(cells.begin(), cells.end(),
                  [](Vector2Int a, Vector2Int b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    }
    if (cells.size() == 2) {
        SetRectangle(cells[0], cells[1]);
    } else if (cells.size() >= 4) {
        switch (match.MatchType) {
            case MatchType::HorizontalRocket:
            case MatchType::VerticalRocket:
                SetRectangle(cells[0], cells[3]);
                break;
            case MatchType::LightBall:
                SetRectangle(cells[0], cells[4]);
                break;
            case MatchType::Missile:
                if (cells.size() >= 5) DropNeedlessCell(cells);
                SetRectangle(cells[0], cells[3]);
                break;
            case MatchType::TNT: {
                if (cells.size() < 5) break;
                auto at = [&](int i, Corner corner) {
                    return CornerOf(cells[static_cast<size_t>(i)], corner);
                };
                const auto& c = cells;
                using C = Corner;
                std::vector<Vector3> p{at(0, C::LL)};
                auto add = [&](std::initializer_list<std::pair<int, Corner>> more) {
                    for (auto [i, corner] : more) p.push_back(at(i, corner));
                };
                // Each branch walks clockwise from the lower left of cells[0]. For (0,0), (0,1),
                // (0,2), (1,0), (2,0) this one goes up the column, back down to the inner corner
                // at the upper right of c[0], then along the row. That shape would pass the next
                // test too, so the order matters. The longest path has 8 corners, within
                // kPointCount.
                if (c[1].x == c[0].x && c[4].y == c[0].y) {
                    add({{2, C::UL}, {2, C::UR}, {0, C::UR}, {4, C::UR}, {4, C::LR}});
                } else if (c[1].x == c[0].x && c[2].y != c[4].y) {
                    add({{2, C::UL}, {2, C::UR}, {1, C::UR}, {4, C::UR}, {4, C::LR}, {1, C::LR}, {0, C::LR}});
                } else if (c[1].x == c[0].x) {
                    add({{2, C::UL}, {4, C::UR}, {4, C::LR}, {2, C::LR}, {0, C::LR}});
                } else if (c[2].y == c[0].y) {
                    add({{0, C::UL}, {2, C::UL}, {4, C::UL}, {4, C::UR}, {2, C::LR}});
                } else if (c[2].y == c[0].y - 2) {
                    add({{0, C::UL}, {4, C::UR}, {2, C::LR}, {2, C::LL}, {4, C::LL}});
                } else if (c[2].y == c[0].y + 1) {
                    // A column rising from the middle of a row, as in (0,0), (1,0), (1,1), (1,2),
                    // (2,0). Here c[4] is level with c[0] as well, so this must be tested before
                    // the branch below.
                    add({{0, C::UL}, {1, C::UL}, {3, C::UL}, {3, C::UR}, {1, C::UR}, {4, C::UR}, {4, C::LR}});
                } else if (c[4].y == c[0].y) {
                    add({{0, C::UL}, {4, C::UR}, {4, C::LR}, {3, C::LR}, {1, C::LR}, {1, C::LL}, {3, C::LL}});
                } else {
                    add({{0, C::UL}, {3, C::UL}, {4, C::UL}, {4, C::UR}, {2, C::LR}, {2, C::LL}, {3, C::LL}});
                }
                SetOutline(p);
                break;
            }
            default:
                break;
        }
    }
    UpdateLine();
    gameObject()->SetActive(true);
}

void HintBorder::Update() {
    _counter += Time::deltaTime();
    if (_counter > 1.f / fps) {
        // The index wraps at textures.size(), so the list must not be empty. The counter restarts
        // at 0 and drops any excess, so a long frame still advances one texture.
        _frame = (_frame + 1) % textures.size();
        _counter = 0.f;
        line()->sprite = currentTexture();
    }
    // The window may sleep between the frames of the border's sweep.
    if (Engine* engine = Engine::Current()) engine->RequestFrameWithin(1.f / fps - _counter);
}

}  // namespace gf
