// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

// Anything named by an item identifier.
class IItem {
public:
    virtual ~IItem() = default;
    virtual int ItemID() const = 0;
    virtual void SetItemID(int id) = 0;
};

}  // namespace gf
