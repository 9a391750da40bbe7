/*
 * Puts one body texture from a list on a character's renderer. Start has the subclass fill in the
 * names before it applies the shared index, and the arrow methods step a wrapping cursor. These
 * paths and OnEnable end in UpdateCharacterTexture, which stores the index before loading.
 */
#include "CharacterOutfit.h"

#include "core/Resources.h"
#include "render/Material.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"

void CharacterOutfit::Start() {
    InitializeTextures();
    UpdateCharacterTexture(SharedIndex());
    started_ = true;
}

void CharacterOutfit::OnEnable() {
    // Before Start the names are not filled in yet, so the first enable is left to Start.
    if (started_) UpdateCharacterTexture(SharedIndex());
}

void CharacterOutfit::UpdateCharacterTextureNext() {
    currentTextureIndex += 1;
    if (currentTextureIndex >= int(textureNames.size())) currentTextureIndex = 0;
    UpdateCharacterTexture(currentTextureIndex);
}

void CharacterOutfit::UpdateCharacterTexturePrevious() {
    currentTextureIndex -= 1;
    if (currentTextureIndex < 0) currentTextureIndex = int(textureNames.size()) - 1;
    UpdateCharacterTexture(currentTextureIndex);
}

void CharacterOutfit::UpdateCharacterTexture(int index) {
    SharedIndex() = index;
    // Stays null for an index out of range or a missing file, which then clears the material's
    // texture.
    Texture2D* texture = nullptr;
    if (index >= 0 && index < int(textureNames.size()))
        texture = GetCharacterTexture(textureNames[size_t(index)]);
    if (Renderer* r = characterMaterial.get())
        if (Material* m = r->material()) m->mainTexture = texture;
}

Texture2D* CharacterOutfit::GetCharacterTexture(const std::string& textureName) {
    const std::string path = "Textures/Characters/" + textureName;
    if (textureName.empty() || Resources::FindFile(path, {".png"}).empty()) return nullptr;
    return Resources::Load<Texture2D>(path);
}
