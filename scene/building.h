// The whole building but its floor, display list 14: walls, galleries, stairs, portals, dais.
#pragma once

void buildBuildingList();
