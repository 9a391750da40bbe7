#pragma once
// The shared half of BoyItem and GirlItem: a colour table of whole body textures, a cursor for
// the lobby's arrows and the colour index shared for the whole run in GlobalDatas.
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

class Renderer;
class Texture2D;

class CharacterOutfit : public Component {
public:
    Ref<Renderer> characterMaterial;        ///< its own material instance gets the texture
    std::vector<std::string> textureNames;  ///< texture names in colour-index order
    int currentTextureIndex = 0;            ///< this component's cursor for the arrows

    void Start() override;
    /// A component shown again picks up a colour chosen while it was hidden.
    void OnEnable() override;

    virtual void InitializeTextures() = 0;
    void UpdateCharacterTextureNext();
    void UpdateCharacterTexturePrevious();
    /// Stores `index` as the shared colour of this character, then loads and applies it.
    void UpdateCharacterTexture(int index);
    /// The texture "Textures/Characters/" + `textureName`, or null when there is none.
    static Texture2D* GetCharacterTexture(const std::string& textureName);

protected:
    virtual int& SharedIndex() const = 0;

private:
    bool started_ = false;
};
