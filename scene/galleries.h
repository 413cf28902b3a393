// The gallery storeys (display lists 9 and 10) and the two staircases (12 and 13).
#pragma once

void buildGalleryRightList();
void buildGalleryLeftList();
void buildStairsLeftList();
void buildStairsRightList();
