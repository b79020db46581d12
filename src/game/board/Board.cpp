// SPDX-License-Identifier: MIT
#include "game/board/Board.h"

#include "game/board/IBoardItem.h"
#include "game/board/ItemIds.h"
#include "game/board/LevelGrid.h"
#include "game/board/ObjectPool.h"
#include "game/data/BoardData.h"
#include "game/data/BoardSpriteSaveData.h"

namespace gf {
namespace {

// Builds a board's grid, either as plain NORMAL cells or from a shape and a level record. The
// second way goes column by column, stores each cell with its type, then fills its normal,
// underlay and overlay layers with items taken from the pool, so the pool has to exist first.
Grid2D<Cell> MakeCells(int width, int height) {
    Grid2D<Cell> cells(width, height);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) cells.At(x, y) = Cell({x, y}, CellType::NORMAL);
    }
    return cells;
}

}  // namespace

Board::Board(int width, int height) : Cells(MakeCells(width, height)), _width(width), _height(height) {}

Board::Board(const BoardSpriteSaveData& shape, const BoardData& record, GameObject* boardInstance,
             std::vector<int> spawnAbleFillerItemIds)
    : Cells(shape.Width, shape.Height),
      BoardSprite(shape.Sprite),
      boardPosition(record.BoardPosition),
      _width(shape.Width),
      _height(shape.Height),
      _boardInstance(boardInstance),
      _spawnAbleFillerItemIds(std::move(spawnAbleFillerItemIds)) {
    ObjectPool* pool = ObjectPool::Instance();
    auto take = [&](int id, Vector2Int cell) {
        return pool->GetItem(id, LevelGrid::GetCellCenterWorld(cell), this);
    };
    for (int x = 0; x < _width; ++x) {
        for (int y = 0; y < _height; ++y) {
            const Vector2Int position{x, y};
            const CellType type = shape.TypeAt(x, y);
            // The whole cell is replaced before any item is set, and the reference binds to the
            // stored cell, so the setters below change the grid and not a copy.
            Cell& cell = Cells.At(x, y) = Cell(position, type);
            // A spawner cell is noted here but not skipped below, so it can start with items of
            // its own.
            if (type == CellType::SPAWNER) _spawnCells.push_back(position);
            if (type == CellType::BLANK || type == CellType::SHIFTER) continue;
            // The normal layer is a grid that marks an empty place with kNone; the other two are
            // maps, where a missing position means no item.
            if (record.NormalItemIds.Contains(x, y)) {
                const int id = record.NormalItemIds.At(x, y);
                if (id != ItemIds::kNone) cell.SetItem(take(id, position));
            }
            if (const auto u = record.UnderlayItemIds.find(position); u != record.UnderlayItemIds.end()) {
                cell.SetUnderLayItem(take(u->second, position));
            }
            if (const auto o = record.OverlayItemIds.find(position); o != record.OverlayItemIds.end()) {
                cell.SetOverLayItem(take(o->second, position));
            }
        }
    }
}

}  // namespace gf
