/*
 * Supplies CharacterOutfit with the boy's texture names and his shared colour index.
 */
#include "BoyItem.h"

#include "MyAds/GlobalDatas.h"

void BoyItem::InitializeTextures() {
    textureNames = {"bodyblue", "bodyblack", "bodygreen", "bodypink", "bodyred"};
}

int& BoyItem::SharedIndex() const {
    return GlobalDatas::currentBoyColorID;
}
