// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"

namespace gf {

// Pixels living on the renderer that made them; shared by the sprites that show them.
class Texture {
public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    Vector2Int size() const { return _size; }

protected:
    explicit Texture(Vector2Int size) : _size(size) {}

private:
    Vector2Int _size;
};

}  // namespace gf
