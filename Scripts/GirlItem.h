#pragma once
#include "CharacterOutfit.h"

/// The girl's outfit colours; writes GlobalDatas::currentGirlColorID.
class GirlItem : public CharacterOutfit {
public:
    GirlItem() { textureNames.resize(6); }
    void InitializeTextures() override;

protected:
    int& SharedIndex() const override;
};
