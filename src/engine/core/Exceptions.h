// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

namespace gf {

// A call that is not valid in the object's current state (a programmer mistake).
class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace gf
