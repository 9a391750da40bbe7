// Shared materials and per-renderer instances.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "render/MeshRenderer.h"
#include "render/Textures.h"

namespace {
using MaterialTest = RenderTest;

// Checks the three ways a material passes between owners: shared by several renderers, instanced
// for one of them, and copied property by property into another. The first test gives two
// renderers the same material, edits the instance that material() makes for one, and looks at the
// other to see that nothing leaked. The second fills a source material through both named setters
// and plain fields, then reads the copy back by name.
TEST_F(MaterialTest, RendererInstanceDoesNotLeakIntoTheSharedMaterial) {
    auto kit = Material::Create("Lit", Color::blue());
    kit->name = "Kit";
    MeshRenderer *a = nullptr, *b = nullptr;
    LoadScene("S", [&] {
        a = GameObject::Create("a")->AddComponent<MeshRenderer>(
            Mesh::Primitive(PrimitiveType::Cube), kit);
        b = GameObject::Create("b")->AddComponent<MeshRenderer>(
            Mesh::Primitive(PrimitiveType::Cube), kit);
    });
    Texture2D* tex = Textures::White();
    // This call makes the copy; until then a and b both point at kit. Everything written through
    // own below has to leave kit and b untouched.
    Material* own = a->material();
    own->color = Color::red();
    own->SetTexture("_MainTex", tex);
    EXPECT_EQ(a->material(), own) << "the instance is made once";
    EXPECT_EQ(a->sharedMaterial(), own) << "after instancing the renderer uses its own copy";
    EXPECT_EQ(own->name, "Kit (Instance)");
    EXPECT_EQ(kit->color, Color::blue());
    EXPECT_EQ(kit->mainTexture, nullptr);
    EXPECT_EQ(b->sharedMaterial(), kit.get());
    EXPECT_EQ(b->sharedMaterial()->color, Color::blue());

    // Putting a shared material back drops the instance; the next material() copies again.
    a->SetSharedMaterial(kit);
    EXPECT_NE(a->material(), kit.get());
    // Blue, not red: the new instance starts from kit again and the edits made to the dropped one
    // are not carried over.
    EXPECT_EQ(a->material()->color, Color::blue());
}

TEST_F(MaterialTest, CopyPropertiesAndNamedProperties) {
    Material src("Transparent");
    src.name = "Marker";
    src.SetColor("_Color", {1, 0, 0, 0.5f});
    src.SetTexture("_MainTex", Textures::White());
    src.mainTextureScale = {2, 3};
    src.SetFloat("_Glossiness", 0.7f);
    src.SetColor("_RimColor", Color::green());
    Material dst;
    // Named before the copy, so the check below shows that a material's name is not among the
    // copied properties.
    dst.name = "Body";
    dst.CopyPropertiesFromMaterial(src);
    EXPECT_EQ(dst.name, "Body");
    EXPECT_EQ(dst.shader, "Transparent");
    EXPECT_TRUE(dst.IsTransparent());
    EXPECT_EQ(dst.GetColor("_Color"), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(dst.GetTexture("_MainTex"), Textures::White());
    EXPECT_EQ(dst.mainTextureScale, Vector2(2, 3));
    EXPECT_FLOAT_EQ(dst.GetFloat("_Glossiness"), 0.7f);
    EXPECT_EQ(dst.GetColor("_RimColor"), Color::green());
    // A colour that was never set reads as black, so HasProperty is what tells it from a stored
    // black.
    EXPECT_EQ(dst.GetColor("_Missing"), Color::black());
    EXPECT_FALSE(dst.HasProperty("_Missing"));
}
}  // namespace
