// PNG files and textures by resource path.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "render/Texture2D.h"
#include "render/TexturePreload.h"
#include "render/Textures.h"

namespace {
/// A fresh folder standing in for the content root, removed afterwards.
struct ContentDir {
    std::filesystem::path path;
    ContentDir() {
        // A writable array, because mkdtemp replaces the X's in place; path takes its own copy
        // before the array goes out of scope.
        char tmpl[] = "/tmp/flowercup-render-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~ContentDir() {
        // The overload taking an error code does not throw for a failed removal, which matters
        // inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const {
        // Binary mode keeps the bytes exactly as given. The stream does not create folders, so the
        // parent has to exist first.
        std::ofstream(path / name, std::ios::binary) << bytes;
    }
};

// Points the resource system at an empty temporary folder for one test. The folder is a member, so
// it exists before SetUp and is deleted after TearDown, when the old root is back in place.
class TextureResourceTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        oldRoot = Resources::Root();
        Resources::SetRoot(dir.path.string());
        // Clears what earlier tests cached, since the same resource path may now mean another file
        // or none.
        Resources::UnloadAll();
        Textures::RegisterLoader();
    }
    void TearDown() override {
        // Unloads before the root changes back, so textures from the temporary folder do not
        // linger under paths of the real one.
        Resources::UnloadAll();
        Resources::SetRoot(oldRoot);
        RenderTest::TearDown();
    }
    ContentDir dir;
    std::string oldRoot;
};

TEST_F(TextureResourceTest, MissingTextureGivesNullAndOneWarning) {
    LogCapture log;
    EXPECT_EQ(Resources::Load<Texture2D>("Textures/Characters/nosuch"), nullptr);
    EXPECT_EQ(Resources::Load<Texture2D>("Textures/Characters/nosuch"), nullptr);
    // Counted over both loads: the second miss of the same path has to stay quiet.
    EXPECT_EQ(log.warnings, 1) << log.all;
    EXPECT_NE(log.last.find("Textures/Characters/nosuch"), std::string::npos);
}

TEST_F(TextureResourceTest, SavedPngLoadsBackByPathWithTheSamePixels) {
    std::filesystem::create_directories(dir.path / "Textures" / "Characters");
    Texture2D img(3, 2);
    // Every pixel differs, so flipped rows or swapped channels would show; one has half alpha to
    // cover transparency.
    const Color px[2][3] = {{Color::red(), Color::green(), Color::blue()},
                            {Color::black(), Color(1, 1, 1, 0.5f), Color(0.2f, 0.4f, 0.6f, 1)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) img.SetPixel(x, y, px[y][x]);
    ASSERT_TRUE(
        Texture2D::SavePNG(dir / "Textures/Characters/girlpp.png", 3, 2, img.rgba().data()));

    Texture2D* t = Resources::Load<Texture2D>("Textures/Characters/girlpp");
    ASSERT_NE(t, nullptr);
    // The last part of the path, without folders or extension.
    EXPECT_EQ(t->name, "girlpp");
    ASSERT_EQ(t->width(), 3);
    ASSERT_EQ(t->height(), 2);
    // Has to come before the rgba() call below, as reading the pixels is what decodes them.
    EXPECT_FALSE(t->decoded()) << "the size is known before the pixels are decoded";
    EXPECT_EQ(t->rgba(), img.rgba()) << "rows stay top first";
    EXPECT_TRUE(t->decoded());
    EXPECT_EQ(Resources::Load<Texture2D>("Textures/Characters/girlpp"), t) << "cached";
}

// The renderer drops a file's pixels once uploaded; they come back from the file on demand, and
// pixels changed in memory are never dropped (no file holds them).
TEST_F(TextureResourceTest, ReleasedPixelsComeBackFromTheFileAndChangedOnesStay) {
    std::filesystem::create_directories(dir.path / "Textures");
    Texture2D img(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) img.SetPixel(x, y, Color(float(x) / 3, float(y) / 3, 0.5f, 1));
    ASSERT_TRUE(Texture2D::SavePNG(dir / "Textures/grad.png", 4, 4, img.rgba().data()));
    Texture2D* t = Resources::Load<Texture2D>("Textures/grad");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->rgba(), img.rgba());
    t->ReleasePixels();
    EXPECT_FALSE(t->decoded());
    // Reading a pixel is enough to decode the file again after a release.
    EXPECT_EQ(t->GetPixel(3, 0), img.GetPixel(3, 0));
    EXPECT_EQ(t->rgba(), img.rgba());

    // From here the image differs from its file, so a release followed by a fresh decode would
    // lose the red pixel.
    t->SetPixel(0, 0, Color::red());
    t->ReleasePixels();
    EXPECT_TRUE(t->decoded()) << "an edited image keeps its pixels";
    EXPECT_EQ(t->GetPixel(0, 0), Color::red());
    t->mutableRgba()[4] = 0;
    t->ReleasePixels();
    EXPECT_TRUE(t->decoded());
    img.ReleasePixels();  // made in memory: nothing to decode again
    EXPECT_TRUE(img.decoded());
}

TEST_F(TextureResourceTest, DamagedPngIsRefusedWithAReason) {
    std::filesystem::create_directories(dir.path / "Textures");
    // Starts with the valid eight-byte PNG signature, so the fault is found in what follows it.
    dir.Write("Textures/broken.png", "\x89PNG\r\n\x1a\nnot really");
    std::string error;
    // Loading directly hands the reason back through the string, while loading by resource path
    // below reports it as a log warning.
    EXPECT_EQ(Texture2D::LoadPNG(dir / "Textures/broken.png", &error), nullptr);
    EXPECT_FALSE(error.empty());
    LogCapture log;
    EXPECT_EQ(Resources::Load<Texture2D>("Textures/broken"), nullptr);
    EXPECT_GE(log.warnings, 1);
}

TEST_F(TextureResourceTest, PngThatBreaksAfterItsHeaderDrawsWhiteWithOneWarning) {
    std::filesystem::create_directories(dir.path / "Textures");
    Texture2D img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            img.SetPixel(x, y, Color(float(x) / 63, float(y) / 63, 0.3f, 1));
    ASSERT_TRUE(Texture2D::SavePNG(dir / "Textures/cut.png", 64, 64, img.rgba().data()));
    // The signature takes 8 bytes and the header chunk 25, so the size survives in the first 33
    // bytes while the compressed pixels end early.
    std::filesystem::resize_file(dir.path / "Textures/cut.png",
                                 120);  // header intact, image data cut

    LogCapture log;
    Texture2D* t = Resources::Load<Texture2D>("Textures/cut");
    ASSERT_NE(t, nullptr) << "the header was fine";
    // Loading reads the size without decoding, so the damage has not been noticed yet.
    EXPECT_EQ(log.warnings, 0);
    EXPECT_EQ(t->GetPixel(10, 10), Color::white());
    // A second read after the failed decode gives white again and must not add another warning.
    EXPECT_EQ(t->GetPixel(60, 5), Color::white());
    EXPECT_EQ(log.warnings, 1) << log.all;
    EXPECT_NE(log.last.find("cut"), std::string::npos);
}

TEST_F(TextureResourceTest, PreloadDecodesOnAWorkerAndLeavesTexturesDecodedMeanwhileAlone) {
    std::filesystem::create_directories(dir.path / "Textures");
    Texture2D img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            img.SetPixel(x, y, Color(float(x) / 63, float(y) / 63, 0.3f, 1));
    for (const char* name : {"a", "b", "c"})
        ASSERT_TRUE(Texture2D::SavePNG(dir / (std::string("Textures/") + name + ".png"), 64, 64,
                                       img.rgba().data()));
    std::filesystem::resize_file(dir.path / "Textures/c.png", 120);  // breaks after the header
    Texture2D* a = Resources::Load<Texture2D>("Textures/a");
    Texture2D* b = Resources::Load<Texture2D>("Textures/b");
    Texture2D* c = Resources::Load<Texture2D>("Textures/c");
    ASSERT_TRUE(a && b && c);
    // The pixels must still be undecoded here, or the worker would have nothing to do for a.
    ASSERT_FALSE(a->decoded());

    LogCapture log;
    TexturePreload preload;
    // The null entry checks that a texture that did not load can be passed along and is skipped.
    preload.Start({a, b, c, nullptr});
    // Runs before Finish, so the worker may be decoding b too; the main thread's own pixels have
    // to stand.
    EXPECT_EQ(b->GetPixel(63, 0), img.GetPixel(63, 0)) << "the main thread reads b meanwhile";
    // Finish returns how many textures received their pixels from the worker, and a must be
    // readable straight after it.
    EXPECT_EQ(preload.Finish(), 1) << "a from the worker; b had its own; c failed";
    EXPECT_TRUE(a->decoded());
    EXPECT_EQ(a->GetPixel(60, 50), img.GetPixel(60, 50));
    EXPECT_EQ(log.warnings, 0) << "c's fault is told when it is first drawn";
    EXPECT_FALSE(c->decoded());
    // The worker's failure left c undecoded, so this read tries again on the main thread, falls
    // back to white and gives the warning.
    EXPECT_EQ(c->GetPixel(0, 0), Color::white());
    EXPECT_EQ(log.warnings, 1);
    EXPECT_EQ(preload.Finish(), 0) << "nothing left";
}

// A coverage image keeps one byte a pixel but reads as white with that alpha, and turns into a
// plain RGBA image, pixels kept, once it is changed as RGBA.
TEST_F(TextureResourceTest, CoverageImageReadsAsWhiteWithItsAlphaAndBecomesRgbaWhenChanged) {
    auto t = Texture2D::Coverage(3, 2);
    ASSERT_TRUE(t->coverageOnly());
    EXPECT_TRUE(t->whiteWithAlpha);
    ASSERT_EQ(t->coverage().size(), 6u);
    // Index y * width + x = 1 * 3 + 1 = 4, and 51 / 255 = 0.2 as alpha.
    t->mutableCoverage()[4] = 51;  // x 1, y 1
    EXPECT_FLOAT_EQ(t->GetPixel(1, 1).a, 0.2f);
    EXPECT_FLOAT_EQ(t->GetPixel(1, 1).r, 1.0f);
    EXPECT_FLOAT_EQ(t->GetPixel(0, 0).a, 0.0f);
    const std::vector<uint8_t>& px = t->rgba();
    ASSERT_EQ(px.size(), 24u);
    // Pixel 4 starts at byte 4 * 4 = 16 in the RGBA form: white in its red byte, its coverage in
    // the alpha byte at 19.
    EXPECT_EQ(px[16], 255);
    EXPECT_EQ(px[19], 51);
    // The RGBA form was already built above, so asking to change the coverage must make the next
    // rgba() call build it anew.
    t->mutableCoverage()[0] = 7;  // a read copy must not go stale
    EXPECT_EQ(t->rgba()[3], 7);

    // Opaque red cannot be held as white with an alpha, so this write forces the change to RGBA
    // and the coverage bytes are given up.
    t->SetPixel(2, 0, Color(1, 0, 0, 1));
    EXPECT_FALSE(t->coverageOnly());
    EXPECT_TRUE(t->coverage().empty());
    // The alphas set through the coverage, 7 at pixel 0 and 51 at pixel 4, must survive the
    // change.
    EXPECT_EQ(t->rgba()[3], 7);
    EXPECT_EQ(t->rgba()[19], 51);
    EXPECT_FLOAT_EQ(t->GetPixel(2, 0).g, 0.0f);
}
}  // namespace
