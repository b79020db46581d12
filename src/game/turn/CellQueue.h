// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace gf {

// Cells waiting their turn, first in first out, each at most once. It keeps its storage: a busy board
// queues and drains cells every fixed step without allocating once the queue has grown to its busiest step.
class CellQueue {
public:
    // False, and nothing queued, when the cell already waits.
    bool Push(Vector2Int cell) {
        if (std::find(_cells.begin() + static_cast<std::ptrdiff_t>(_head), _cells.end(), cell) !=
            _cells.end())
            return false;
        // Taken cells are dropped from the front before the storage would have to grow.
        if (_head > 0 && _cells.size() == _cells.capacity()) {
            _cells.erase(_cells.begin(), _cells.begin() + static_cast<std::ptrdiff_t>(_head));
            _head = 0;
        }
        _cells.push_back(cell);
        return true;
    }
    // The oldest waiting cell; the queue must not be empty.
    Vector2Int Pop() {
        const Vector2Int cell = _cells[_head++];
        if (_head == _cells.size()) Clear();
        return cell;
    }
    bool empty() const { return _head == _cells.size(); }
    // A board's cells each wait at most once: room for all of them, and the queue never grows.
    void Reserve(size_t cells) { _cells.reserve(cells); }
    size_t size() const { return _cells.size() - _head; }
    void Clear() {
        _cells.clear();
        _head = 0;
    }

private:
    std::vector<Vector2Int> _cells;
    size_t _head = 0;
};

}  // namespace gf
