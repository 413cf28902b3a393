// The whole building but its floor, display list 14: walls, galleries, stairs, portals, dais.
#pragma once

// Everything inside the list stands in the building's frame, whose front wall is at z 0; the
// list shifts it by this much along z into the world.
constexpr float BUILDING_SHIFT_Z = 40.0f;

void buildBuildingList();
