#pragma once
#include "CharacterOutfit.h"

/// The boy's outfit colours; writes GlobalDatas::currentBoyColorID.
class BoyItem : public CharacterOutfit {
public:
    BoyItem() { textureNames.resize(5); }
    void InitializeTextures() override;

protected:
    int& SharedIndex() const override;
};
