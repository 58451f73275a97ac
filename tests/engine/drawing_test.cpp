/*
 * Draws small scenes into a bitmap in memory and checks single pixels, the number of lit pixels or
 * the state of the effects. Show wraps its XML in a canvas, while Load takes world objects as they
 * are; Draw then renders the current world, and ColorAt reads the result in canvas pixels. A
 * canvas pixel is a quarter of a screen pixel wide and a world unit spans 90 canvas pixels, which
 * most of the expected numbers rest on. The emitter tests at the end step the stage without
 * drawing.
 */
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/ribbons/bolt.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"
#include "stage.h"

using namespace engine;

namespace {

constexpr glm::ivec3 kBlack(0), kRed(255, 0, 0), kAllWhite(255);

// Draws on a screen with bars at the sides, at a quarter of the canvas's size.
class Drawing : public Stage {
protected:
    static constexpr float kScale = 0.25f;

    void Show(const std::string& onCanvas) { Load("<object sort='ui'><Canvas/>" + onCanvas + "</object>"); }
    void Draw(float blend = 1) { renderer.Draw(*world, blend); }

    // In canvas pixels from the middle, y up.
    glm::ivec3 ColorAt(float x, float y) const {
        // Bitmap rows count downward, so y is subtracted.
        const Pixel pixel = screen.at(screen.width / 2 + x * kScale, screen.height / 2 - y * kScale);
        return {pixel.r, pixel.g, pixel.b};
    }
    int LitPixels() const {
        return std::ranges::count_if(screen.pixels, [](Pixel pixel) { return pixel.r + pixel.g + pixel.b > 0; });
    }

    // Declared before the renderer, whose device is made from it: members are built in this order
    // and destroyed in reverse, so the bitmap outlasts the device.
    Bitmap screen{240, 320};
    Renderer renderer{MakeBitmapDevice(screen)};
};

TEST_F(Drawing, NothingSpillsIntoTheLetterbox) {
    Show("<object size='2000'><Image color='#f00'/></object>");
    Draw();
    // The 720 by 1280 canvas covers 180 by 320 pixels of the 240 by 320 screen, which leaves bars
    // of 30 on both sides. The point checked next is at column 120 - 100 = 20, inside the left
    // one.
    EXPECT_EQ(LitPixels(), 180 * 320);
    EXPECT_EQ(ColorAt(-400, 0), kBlack);
}

TEST_F(Drawing, TranslucentAndAdditiveQuadsBlendInOneDrawCall) {
    Show(R"(<object size='400'><Image color='#f00'/></object>
            <object pos='-100 0' size='200' opacity='0.2'><Image color='#00f'/></object>
            <object pos='100 0' size='200' opacity='0.2'><Image color='#00f' additive='true'/></object>
            <object pos='0 400'><Text text='Ab' outline='2'/></object>)");
    Draw();
    for (float y = -90; y < 90; y += 4) {  // crosses the diagonal that both triangles share
        // Blue at 0.2 adds 51. The translucent quad also dims the red to 0.8 * 255 = 204, while
        // the additive one leaves it at 255. A pixel drawn by both triangles would show a second
        // helping of blue.
        EXPECT_EQ(ColorAt(-100, y), glm::ivec3(204, 0, 51));
        EXPECT_EQ(ColorAt(100, y), glm::ivec3(255, 0, 51));
    }
    // The outlined text has to share the call too.
    EXPECT_EQ(renderer.drawCalls(), 1);
}

TEST_F(Drawing, APictureIsThereAsSoonAsItShowsHoweverFarLoadingHasGot) {
    Show(R"(<repeat var='n' count='6' from='1'>
              <object name='Ship{n}' size='200' active='false'><Image picture='ships/hulls/ship{n}_large'/></object>
              <object name='Sky{n}' size='200' active='false'><Image picture='backdrops/skies/world{n}'/></object>
            </repeat>)");
    // Each picture gets a single Draw to appear. A size of 200 covers 50 by 50 = 2500 screen
    // pixels, so the threshold of 1000 leaves room for transparent parts.
    for (const char* name : {"Sky6", "Ship6", "Sky1"}) {
        Get(name).Show();
        Draw();
        EXPECT_GT(LitPixels(), 1000) << name;
        Get(name).Hide();
    }
    while (!renderer.hasAllPictures()) Draw();
}

TEST_F(Drawing, NestedClipsLeaveOnlyWhatLiesInBoth) {
    Show(R"(<object size='400 80'><Clip/>
              <object size='40 400'><Clip/><object size='600'><Image/></object></object>
            </object>)");
    Draw();
    // The clips share 40 by 80 canvas pixels, a quarter of that in each direction on screen.
    EXPECT_EQ(LitPixels(), 10 * 20);
}

TEST_F(Drawing, FillGrowsFromTheSideThatIsAskedFor) {
    Show(R"(<repeat var='from' in='left clockwise'>
              <object name='{from}' size='400' active='false'><Image fill='0.25' fillFrom='{from}'/></object>
            </repeat>)");
    // Each point lies inside the quarter that should be filled: the leftmost strip, or the upper
    // right corner, as a clockwise fill starts from the top.
    const std::pair<const char*, Vec2> kCases[] = {{"left", {-150, 0}}, {"clockwise", {150, 150}}};
    for (const auto& [from, filled] : kCases) {
        Get(from).Show();
        Draw();
        EXPECT_EQ(LitPixels(), 100 * 100 / 4) << from;
        EXPECT_EQ(ColorAt(filled.x, filled.y), kAllWhite) << from;
        Get(from).Hide();
    }
}

TEST_F(Drawing, FlashWhitensASpriteWithinItsOwnShape) {
    Load("<object name='Moon'><Sprite picture='backdrops/planets/moon' color='#f00'/></object>");
    Get("Moon").Get<Sprite>().flash = 1;
    Draw();
    EXPECT_EQ(ColorAt(-50, -50), kAllWhite);
    // This corner is inside the sprite's rectangle but outside the moon, where the flash must add
    // nothing.
    EXPECT_EQ(ColorAt(-95, -95), kBlack);
}

TEST_F(Drawing, MotionIsDrawnBetweenFrames) {
    Show("<object name='Box' size='16'><Image color='#f00'/></object>");
    Step();
    // Has to come before the move, as it fixes the pose that blending starts from. Halfway between
    // 0 and 80 the box is drawn at 40, and being 16 wide it leaves 80 black.
    world->RememberPoses();
    Get("Box").SetLocalPosition(80, 0);
    Step();
    Draw(0.5f);
    EXPECT_EQ(ColorAt(40, 0), kRed);
    EXPECT_EQ(ColorAt(80, 0), kBlack);
}

TEST_F(Drawing, TheCameraMovesTheWorldButNotTheInterface) {
    Load(R"(<object pos='1 2'><Camera/></object>
            <object size='0.3' sort='front'><Image color='#f00'/></object>
            <object sort='ui'><Canvas/><object size='20'><Image/></object></object>)");
    Draw();
    // The square sits at the world's origin, and the camera at (1, 2) shifts it by -90 and -180
    // pixels.
    EXPECT_EQ(ColorAt(-90, -180), kRed);
    EXPECT_EQ(ColorAt(0, 0), kAllWhite);
}

TEST_F(Drawing, APictureThatCannotBeLoadedIsReportedOnce) {
    Load("<object name='Ghost'><Sprite/></object>");
    Get("Ghost").Get<Sprite>().SetPicture({"no/such/picture"});
    Draw();
    Draw();
    // Two draws, one report. The exchange also empties the list, since this error is expected.
    EXPECT_EQ(std::exchange(errors, {}).size(), 1u);
}

// The lane's picture hangs 1080 pixels down from its pivot, and is 112 wide.
TEST_F(Drawing, ASpriteKnowsWhereItsPictureLiesTurnedAndScaled) {
    Load(R"(<object name='Down' pos='1 2' scale='0.5'><Sprite picture='bosses/ultimates/lane'/></object>
            <object name='Across' pos='1 2' scale='0.25' rot='90'><Sprite picture='bosses/ultimates/lane'/></object>)");
    // At 90 pixels a unit the picture is 12 long and 1.244 wide. Half scale gives 6 down from y 2,
    // to -4, and 0.311 to each side of x 1. Quarter scale turned by 90 degrees gives 3 to the
    // right, from x 1 to 4.
    for (const auto& [name, bounds] :
         {std::pair{"Down", Rect{{0.689f, -4}, {1.311f, 2}}}, std::pair{"Across", Rect{{1, 1.844f}, {4, 2.156f}}}}) {
        const Rect found = Get(name).Get<Sprite>().worldBounds();
        EXPECT_NEAR(found.min.x, bounds.min.x, 0.001) << name;
        EXPECT_NEAR(found.min.y, bounds.min.y, 0.001) << name;
        EXPECT_NEAR(found.max.x, bounds.max.x, 0.001) << name;
        EXPECT_NEAR(found.max.y, bounds.max.y, 0.001) << name;
    }
}

TEST_F(Drawing, TextFollowsItsWordsAndItsRectangle) {
    Show("<object name='Label' size='600 60'><Text text='Ready' size='50'/></object>");
    Text& text = Get("Label").Get<Text>();
    Draw();
    const int roomy = LitPixels();
    Get("Label").SetSize({70, 60});
    Draw();
    // The words have to shrink or give way in the narrow rectangle, though the text itself did not
    // change.
    EXPECT_LT(LitPixels(), roomy / 2);
    text.SetText("");
    Draw();
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(Drawing, ABoltJoinsItsEndsUntilItIsCleared) {
    Load("<object name='Bolt' pos='3 3'><Bolt width='0.4'/></object>");
    Bolt& bolt = Get("Bolt").Get<Bolt>();
    // The ends are world positions: the bolt's own place at (3, 3) does not shift them, so (-2,
    // -4) is found at pixel (-180, -360).
    bolt.Strike({-2, -4, 0}, {1, 2, 0});
    Draw();
    EXPECT_NE(ColorAt(-180, -360), kBlack);
    EXPECT_NE(ColorAt(90, 180), kBlack);
    bolt.Clear();
    Draw();
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(Drawing, AReusedEffectShowsNothingOfItsLastLife) {
    Load("<object name='Shot'><Trail width='0.4' time='1'/><Particles burst='3' life='1' size='0.5'/></object>");
    Object& shot = Get("Shot");
    Step(3);
    shot.Hide();
    shot.Show();
    // Moved only after it is shown again, so a trail that kept or recorded the old place would
    // draw a streak from the middle.
    shot.SetPosition({1.5f, 0, 0});
    Step(2);
    Draw();
    EXPECT_EQ(ColorAt(0, 0), kBlack);
    EXPECT_NE(ColorAt(135, 0), kBlack);
}

using Emitters = Stage;

TEST_F(Emitters, EmitForTheirDurationAndLetTheLastParticlesDie) {
    Load("<object name='Jet'><Particles burst='5' rate='100' duration='0.2' life='0.5'/></object>");
    Particles& jet = Get("Jet").Get<Particles>();
    Step(15);
    EXPECT_FALSE(jet.playing());
    // The burst of 5 and 100 a second for 0.2 seconds make 25. At 0.3 seconds emission is over,
    // but no particle has reached its life of 0.5.
    EXPECT_NEAR(jet.count(), 25, 1);
    Step(25);
    EXPECT_EQ(jet.count(), 0);

    jet.duration = 1;
    jet.Play();
    // 45 frames are 0.9 seconds, within the new duration of 1, so a replay has to use the changed
    // value.
    Step(45);
    EXPECT_TRUE(jet.playing());
}

TEST_F(Emitters, StopReachesTheLayersBelow) {
    Load("<object name='Fire'><Particles rate='50'/><object name='Smoke'><Particles rate='50'/></object></object>");
    Step(5);
    Get("Fire").Get<Particles>().Stop();
    EXPECT_FALSE(Get("Smoke").Get<Particles>().playing());
    // Stopping ends emission, but particles already in the air live on.
    EXPECT_GT(Get("Smoke").Get<Particles>().count(), 0);
}

TEST_F(Emitters, OnlyRealTimeOnesRunInAPausedGame) {
    Time::scale = 0;
    // Lets a frame pass under the new scale before the emitters exist.
    Step();
    Load(R"(<object name='Scaled'><Particles rate='50'/></object>
            <object name='Real'><Particles rate='50' realtime='true'/></object>)");
    Step(10);
    EXPECT_EQ(Get("Scaled").Get<Particles>().count(), 0);
    EXPECT_NEAR(Get("Real").Get<Particles>().count(), 10, 1);
}

TEST_F(Emitters, LeaveTheRandomStreamOfTheRulesAlone) {
    Load("<object><Particles rate='500' speed='1 5'/><Bolt/></object>");
    // A copy, taken after loading, that stays put while the effects run. If they drew from the
    // shared stream, the next numbers of the two would differ.
    RandomStream untouched = Random();
    Step(10);
    EXPECT_EQ(Random().Int(0, 1 << 30), untouched.Int(0, 1 << 30));
}

}  // namespace
