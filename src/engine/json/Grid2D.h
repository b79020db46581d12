// SPDX-License-Identifier: MIT
#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace gf {

// A rank-2 array of width x height values stored row by row, x fastest: (x, y) is at
// values[y * width + x]. The serializers write it with its dimensions (docs/formats.md).
template <class T>
class Grid2D {
public:
    Grid2D() = default;
    Grid2D(int width, int height, const T& fill = T{})
        : _width(width), _height(height), _values(static_cast<std::size_t>(width) * height, fill) {
        assert(width >= 0 && height >= 0);
    }
    // Takes values in the stored order; their count must be width * height.
    Grid2D(int width, int height, std::vector<T> values)
        : _width(width), _height(height), _values(std::move(values)) {
        assert(width >= 0 && height >= 0 && _values.size() == static_cast<std::size_t>(width) * height);
    }

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _values.empty(); }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

    decltype(auto) At(int x, int y) {
        assert(Contains(x, y));
        return _values[Index(x, y)];
    }
    decltype(auto) At(int x, int y) const {
        assert(Contains(x, y));
        return _values[Index(x, y)];
    }

    const std::vector<T>& values() const { return _values; }

    bool operator==(const Grid2D&) const = default;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * _width + x; }

    int _width = 0;
    int _height = 0;
    std::vector<T> _values;
};

}  // namespace gf
