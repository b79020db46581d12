// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

// Registers every board item and action kind the game builds in ItemKindRegistry::Instance(), once.
// Every program (the game, the tool, tests, benchmarks, fuzzers) calls it before the item database is read.
void InstallBuiltInKinds();

}  // namespace gf
