#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <filesystem>

#include "RenderTestUtil.h"
#include "engine/core/Log.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// An assets folder holding one plain white 8x8 sprite.
fs::path MakeAssets() {
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("vantor_render_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Sprites");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    IMG_SavePNG(s, (dir / "Sprites" / "white.png").c_str());
    SDL_FreeSurface(s);
    return dir;
}

class ImageTest : public HeadlessFrame {
protected:
    ImageTest() : HeadlessFrame(200, 200, MakeAssets().string()) {}
    // Runs before the base class destroys the renderer, so the folder can still be asked for.
    // Whatever a test saved there goes too.
    ~ImageTest() override { fs::remove_all(renderer->Textures().AssetsDir()); }
};

TEST_F(ImageTest, StretchesAndTintsTheTexture) {
    EXPECT_TRUE(renderer->Textures().Loaded("Sprites/white"));
    EXPECT_EQ(renderer->Textures().Size("Sprites/white"), (Vec2{8, 8}));
    renderer->Image("Sprites/white", {20, 20, 100, 50}, kGreen);
    // The image covers x 20 to 119 and y 20 to 69; the probes sit just inside and just outside
    // those edges.
    EXPECT_TRUE(SameColor(At(21, 21), kGreen));
    EXPECT_TRUE(SameColor(At(118, 68), kGreen));
    EXPECT_TRUE(IsBackground(121, 40));
    EXPECT_TRUE(IsBackground(60, 71));
}

TEST_F(ImageTest, MissingTextureDrawsMagentaAndLogsOneError) {
    Log::Clear();
    renderer->Image("Sprites/nothing", {0, 0, 40, 40});
    renderer->Image("Sprites/nothing", {50, 0, 40, 40});
    EXPECT_TRUE(SameColor(At(20, 20), {1, 0, 1, 1}));
    EXPECT_TRUE(SameColor(At(70, 20), {1, 0, 1, 1}));
    EXPECT_FALSE(renderer->Textures().Loaded("Sprites/nothing"));
    // Two draws and a Loaded query on the same missing name may log only once. The assertion also
    // guards the [0] below.
    ASSERT_EQ(Log::Entries().size(), 1u);
    EXPECT_EQ(Log::Entries()[0].severity, Severity::Error);
    EXPECT_NE(Log::Entries()[0].text.find("Sprites/nothing"), std::string::npos);
}

struct FillCase {
    float fill;
    float probeDeg;  // clockwise from the top, around the centre
    bool drawn;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.fill << " at " << c.probeDeg << (c.drawn ? " drawn" : " empty");
}

class RadialFillTest : public ImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(RadialFillTest, ShowsTheSweptPart) {
    renderer->Image("Sprites/white", {20, 40, 160, 120}, kRed, GetParam().fill);
    // Screen y grows downward, hence the minus on the cosine: 90 degrees probes (145, 100). Radius
    // 45 stays inside the image, whose half height is 60.
    float a = GetParam().probeDeg * kDeg2Rad;
    EXPECT_EQ(SameColor(At(100 + std::sin(a) * 45, 100 - std::cos(a) * 45), kRed), GetParam().drawn)
        << "fill " << GetParam().fill << " at " << GetParam().probeDeg;
}

// The probes lie on both sides of the sweep's end: 0.25 ends at 90 degrees, 0.6 at 216 and 0.99 at
// about 356. The one at 340 would catch a sweep running anticlockwise.
INSTANTIATE_TEST_SUITE_P(Fills, RadialFillTest,
                         ::testing::Values(FillCase{0.25f, 20, true}, FillCase{0.25f, 80, true},
                                           FillCase{0.25f, 100, false}, FillCase{0.25f, 340, false},
                                           FillCase{0.6f, 200, true}, FillCase{0.6f, 235, false},
                                           FillCase{0.99f, 350, true}, FillCase{0.0f, 10, false}));

TEST_F(ImageTest, SavedPngReadsBackWithTheSamePixels) {
    renderer->FillRect({0, 0, 100, 200}, kRed);
    renderer->EndFrame();
    fs::path file = fs::path(renderer->Textures().AssetsDir()) / "frame.png";
    ASSERT_TRUE(renderer->SavePng(file.string()));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    // A loaded PNG may have another pixel layout; RGBA32 fixes the byte order as red, green, blue,
    // alpha, which the offsets below rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 200);
    EXPECT_EQ(rgba->h, 200);
    auto* px = static_cast<Uint8*>(rgba->pixels);
    // Rows are stepped by pitch, as a surface may pad them. This is pixel (10, 50), channel 0.
    EXPECT_EQ(px[50 * rgba->pitch + 10 * 4 + 0], 255);  // red half
    EXPECT_EQ(px[50 * rgba->pitch + 150 * 4 + 2], 51);  // the background's blue, 0.2
    SDL_FreeSurface(rgba);
    EXPECT_FALSE(renderer->SavePng("/nonexistent/dir/frame.png"));
}

}  // namespace
}  // namespace engine::test
