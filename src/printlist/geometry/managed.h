// Result arrays of the collecting geometry routines (private to src/printlist/geometry).
// The routines gather their points in vectors and hand them over in blocks of the memory layer,
// cut to the number of points, or release the caller's blocks and null them when none was found.
#pragma once

#include <cstring>
#include <vector>

#include "itools/memory.h"

namespace geometry_mem {

inline int Hand_Over(const std::vector<double> &xs, const std::vector<double> &ys, double **ox,
                     double **oy) {
    const int count = static_cast<int>(xs.size());
    if (count == 0) {
        Mem_Free(ox);
        Mem_Free(oy);
        return 0;
    }
    const int bytes = count * static_cast<int>(sizeof(double));
    *ox = static_cast<double *>(Mem_Realloc(*ox, bytes, 0));
    *oy = static_cast<double *>(Mem_Realloc(*oy, bytes, 0));
    std::memcpy(*ox, xs.data(), static_cast<size_t>(bytes));
    std::memcpy(*oy, ys.data(), static_cast<size_t>(bytes));
    return count;
}

}  // namespace geometry_mem
