// Scene parameters (light, cloud offsets) and start-up: textures, then the lists in fixed order.
#include "scene/init.h"

#include "assets/textures.h"
#include "scene/building.h"
#include "scene/columns.h"
#include "scene/floor_walls.h"
#include "scene/galleries.h"
#include "scene/small_objects.h"

float cloudOffset1;
float cloudOffset2;

namespace {

// A call recorded in a list is resolved when the list runs, so a list may call one compiled
// after it (3 calls 15; 9 and 10 call 17; 14 calls 18 and 19).
void (*const LIST_BUILDERS[])() = {
    buildCrossList,       buildBoxExhibitList,   buildBazookaList,     buildYellowStickList,
    buildLightningList,   buildYellowBlockList,  buildFloorList,       buildDaisColumnList,
    buildSmallColumnList, buildGalleryRightList, buildGalleryLeftList, buildStairsRightList,
    buildStairsLeftList,  buildBuildingList,     buildChainList,       buildTorchBracketList,
    buildWingOpeningList, buildDoorwayList,      buildPortalList,
};

} // namespace

void buildDisplayLists() {
    for (auto build : LIST_BUILDERS)
        build();
}

void initScene() {
    loadTextures();
    cloudOffset1 = CLOUD_OFFSET1_START;
    cloudOffset2 = CLOUD_OFFSET2_START;
    buildDisplayLists();
}
