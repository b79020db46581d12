// SPDX-License-Identifier: MIT
#include "engine/core/Engine.h"

int main() {
    gf::Engine engine;
    return 0;
}
