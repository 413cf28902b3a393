// The building's world polygons as the walker meets them: the building list without the chains'
// sprites, and the floor where the program places it; the table is written at build time by
// tools/make_collision from the scene's own list building.
#pragma once

struct BuildingPolygon {
    int cornerCount;
    const float (*corners)[3]; // in order, each x y z in world coordinates
};

struct BuildingPolygonTable {
    const BuildingPolygon *polygons;
    int count;
};

// The table: written at build time, read-only.
BuildingPolygonTable buildingPolygonTable();
