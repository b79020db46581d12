// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

}  // namespace gf
