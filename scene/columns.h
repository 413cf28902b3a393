// Octagonal columns, small (display lists 8 and 11) and large, and the three door frames.
#pragma once

void drawSmallColumnShaft();
void drawLargeColumnShaft();
// Base, shaft and capital, 11 high on a 2 square; recorded into the building's list.
void drawLargeColumn();

void buildSmallColumnList();
void buildDaisColumnList();
void buildDoorwayList();
void buildPortalList();
void buildWingOpeningList();
