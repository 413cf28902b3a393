// The small objects' display lists: exhibits, wooden cross and chain, torch bracket, yellow boxes.
#pragma once

void buildBoxExhibitList();
void buildBazookaList();
void buildCrossList();
void buildYellowStickList();
void buildYellowBlockList();
void buildLightningList();
void buildChainList();
void buildTorchBracketList();
