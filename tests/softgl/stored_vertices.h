// The vertices GL on the processor holds for its lists, as recorded and flattened: what a test
// counts to see that a list's vertices are kept once.
#pragma once

#include "softgl/layer.h"

#include <cstddef>

inline size_t storedVertexCount(const softgl::Layer &layer) {
    size_t count = layer.flatStore.vertices.size();
    for (const auto &entry : layer.lists)
        count += entry.second.recorded.vertices.size();
    return count;
}
