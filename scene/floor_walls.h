// The floor's display list and the wall panels every wall of the building is drawn with.
#pragma once

void buildFloorList();

// The side a wall panel faces; panels in x = 0 run along +z, panels in z = 0 along +x.
enum WallFacing { WALL_FACING_NEG_X, WALL_FACING_POS_X, WALL_FACING_NEG_Z, WALL_FACING_POS_Z };

// One textured quad standing on y = 0 with a corner at the origin; the image repeats once per
// two whole units of length and height.
void drawWallPanel(WallFacing facing, int length, int height);
void drawWallPanelNegX(int length, int height);
void drawWallPanelPosX(int length, int height);
void drawWallPanelNegZ(int length, int height);
void drawWallPanelPosZ(int length, int height);
