// Writes the building's world polygons (scene/building_polygons.h) as a C++ source file, from the
// scene's own list building run on the processor (softgl/): no GL, no display, no textures.
#include "scene/building.h"
#include "scene/init.h"
#include "softgl/layer.h"
#include "softgl/gl_entry.h"

#include <cstdio>
#include <set>
#include <vector>

namespace {

// What the walker meets: the building without the chains, which hang as sprites from the cross,
// and the floor, shifted as the frame shifts it.
std::vector<softgl::Polygon> buildingPolygons() {
    std::vector<softgl::Polygon> polygons;
    const std::set<GLuint> chains = {LIST_CHAIN};
    collectPolygons(entryLayer(), LIST_BUILDING, softgl::IDENTITY, chains, polygons);
    collectPolygons(entryLayer(), LIST_FLOOR, softgl::translation(0, 0, BUILDING_SHIFT_Z), {},
                    polygons);
    return polygons;
}

// Hexadecimal floats: the table holds exactly what the core computed.
bool writeTable(const char *path, const std::vector<softgl::Polygon> &polygons) {
    FILE *out = std::fopen(path, "w");
    if (!out) return false;
    std::fprintf(out, "// Written by tools/make_collision at build time.\n"
                      "#include \"scene/building_polygons.h\"\n\n"
                      "namespace {\n\nconst float CORNERS[][3] = {\n");
    for (const softgl::Polygon &p : polygons)
        for (const softgl::Vertex &v : p.corners)
            std::fprintf(out, "    {%a, %a, %a},\n", v.position[0], v.position[1], v.position[2]);
    std::fprintf(out, "};\n\nconst BuildingPolygon POLYGONS[] = {\n");
    size_t first = 0;
    for (const softgl::Polygon &p : polygons) {
        std::fprintf(out, "    {%zu, CORNERS + %zu},\n", p.corners.size(), first);
        first += p.corners.size();
    }
    std::fprintf(out,
                 "};\n\n} // namespace\n\nBuildingPolygonTable buildingPolygonTable() {\n"
                 "    return {POLYGONS, %zu};\n}\n",
                 polygons.size());
    return std::fclose(out) == 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    buildDisplayLists();
    if (!writeTable(argv[1], buildingPolygons())) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
