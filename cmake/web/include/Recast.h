// Recast as the web build has it: the sources shipped by the npm package recastjs are older than
// Debian's 1.5.1, and there the rasterisers return nothing (they cannot fail). The game checks
// what 1.5.1 returns, so the call answers true here.
#pragma once

#include_next <Recast.h>

inline bool petshop_rcRasterizeTriangles(rcContext* ctx, const float* verts, const int nv, const int* tris,
                                         const unsigned char* areas, const int nt, rcHeightfield& solid,
                                         const int flagMergeThr = 1)
{
    rcRasterizeTriangles(ctx, verts, nv, tris, areas, nt, solid, flagMergeThr);
    return true;
}
#define rcRasterizeTriangles petshop_rcRasterizeTriangles
