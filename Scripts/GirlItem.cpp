/*
 * Supplies the girl's six texture names and a writable reference to her shared colour index.
 */
#include "GirlItem.h"

#include "MyAds/GlobalDatas.h"

void GirlItem::InitializeTextures() {
    textureNames = {"girlblue", "girlblack", "girlpink", "girlpp", "girlred", "girlgreen"};
}

int& GirlItem::SharedIndex() const {
    return GlobalDatas::currentGirlColorID;
}
