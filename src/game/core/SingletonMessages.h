// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/TypeName.h"

#include <string>
#include <string_view>

namespace gf {

// The messages of the singleton bases; tools and tests match them word for word.
template <typename T>
std::string CouldNotBeCreatedMessage() {
    return "Instance of type " + std::string(TypeName<T>()) + " could not be created.";
}

template <typename T>
std::string AlreadyExistsMessage(std::string_view objectName) {
    return "Instance of type " + std::string(TypeName<T>()) + " already exists. Destroying " +
           std::string(objectName) + ".";
}

}  // namespace gf
