// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/data/CellType.h"

namespace gf {

class IBoardItem;

// One grid position of a board: its fixed type, three item layers (which it refers to but
// does not own) and the flags the turn engine coordinates with.
class Cell {
public:
    Cell() = default;
    // The item goes through SetItem; the other two layers are stored as they are.
    Cell(Vector2Int position, gf::CellType type, IBoardItem* item = nullptr, IBoardItem* underlay = nullptr,
         IBoardItem* overlay = nullptr);

    gf::CellType CellType() const { return _cellType; }
    Vector2Int CellPosition() const { return _cellPosition; }

    // Store the item (or none); a given item also takes this cell as its position.
    void SetItem(IBoardItem* item);
    void SetUnderLayItem(IBoardItem* item);
    void SetOverLayItem(IBoardItem* item);

    bool HasItem() const { return _boardItem != nullptr; }
    bool HasUnderLayItem() const { return _underLayBoardItem != nullptr; }
    bool HasOverLayItem() const { return _overLayBoardItem != nullptr; }
    IBoardItem* BoardItem() const { return _boardItem; }
    IBoardItem* UnderLayBoardItem() const { return _underLayBoardItem; }
    IBoardItem* OverLayBoardItem() const { return _overLayBoardItem; }

    bool IsGettingFilled() const { return _isGettingFilled; }
    bool IsGettingEmptied() const { return _isGettingEmptied; }
    bool IsLocked() const { return _isLocked; }
    int LockCount() const { return _lockCount; }
    void SetIsGettingFilled(bool value) { _isGettingFilled = value; }
    void SetIsGettingEmptied(bool value) { _isGettingEmptied = value; }
    // Counted: true takes a lock, false releases one; locked while any is outstanding.
    void SetIsLocked(bool value);

private:
    gf::CellType _cellType = gf::CellType::NORMAL;
    Vector2Int _cellPosition{};
    IBoardItem* _underLayBoardItem = nullptr;
    IBoardItem* _boardItem = nullptr;
    IBoardItem* _overLayBoardItem = nullptr;
    bool _isLocked = false;
    bool _isGettingFilled = false;
    bool _isGettingEmptied = false;
    int _lockCount = 0;
};

}  // namespace gf
