// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace gf {

// How an image is drawn, named after its shader: the plain one (empty name) or "Custom/UIGray", which
// draws in grey tones (locked icons).
struct UiMaterial {
    static constexpr std::string_view kGrayShader = "Custom/UIGray";

    std::string shader;

    bool operator==(const UiMaterial&) const = default;
};

}  // namespace gf
