// Scene start-up: textures, materials, start values, and the display lists in their fixed order.
#include "scene/init.h"

#include "assets/textures.h"
#include "frame/tick.h"
#include "scene/building.h"
#include "scene/columns.h"
#include "scene/floor_walls.h"
#include "scene/galleries.h"
#include "scene/materials.h"
#include "scene/small_objects.h"

float PI;
float SHOT_ORIGIN_Z;
float SHOT_OFFSET_Z;

// A call recorded in a list is resolved when the list runs, so a list may call one compiled
// after it (3 calls 15; 9 and 10 call 17; 14 calls 18 and 19).
static void (*const LIST_BUILDERS[])() = {
    buildCrossList,       buildBoxExhibitList,   buildBazookaList,     buildYellowStickList,
    buildLightningList,   buildYellowBlockList,  buildFloorList,       buildDaisColumnList,
    buildSmallColumnList, buildGalleryRightList, buildGalleryLeftList, buildStairsRightList,
    buildStairsLeftList,  buildBuildingList,     buildChainList,       buildTorchBracketList,
    buildWingOpeningList, buildDoorwayList,      buildPortalList,
};

void buildDisplayLists() {
    for (auto build : LIST_BUILDERS)
        build();
}

void initScene() {
    PI = 3.1415927f;
    loadTextures();
    setMaterialSets();
    SHOT_ORIGIN_Z = 10.0f;
    SHOT_OFFSET_Z = -0.8f;
    cloudOffset1 = 0.0f;
    cloudOffset2 = 1.0f;
    buildDisplayLists();
}
