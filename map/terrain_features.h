#pragma once

// The kinds beyond wall and floor in the sample dungeon (map/dungeon.h): a pass over its
// painting that turns some floor into a pool, a chasm, a lava river crossed by a floor bridge,
// and patches of grass and sand, so every kind shows in every format and picture. It changes
// floor cells only, and only where a border of floor stays around the pool, the chasm and the
// river, so the walls keep their shapes and every floor cell stays reachable from every
// other. A dungeon too small for a feature goes without it. The same painting and seed give
// the same features.

#include <cstdint>

#include "map/placement.h"
#include "model/kit_parameters.h"

namespace tessarine {

void AddTerrainFeatures(PaintedGrid& dungeon, uint64_t seed);

// The sample dungeon of that size, seed and look with its features: SampleDungeon, then the
// pass.
PaintedGrid SampleDungeonWithKinds(int32_t columns, int32_t rows, uint64_t seed,
                                   Look look = Look::ThreeQuarter);

}  // namespace tessarine
