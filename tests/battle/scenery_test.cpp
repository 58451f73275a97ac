/*
 * Loads small scenes from markup, steps them frame by frame and checks the components that move,
 * turn, animate, show and remove scenery. A step lasts 0.02 s, so the step counts are chosen to
 * stop just before and just after a component should act. The tests share nothing but the Stage
 * fixture, and each one loads its own scene.
 */
#include "battle/my_pool.h"
#include "engine/stage.h"

using namespace engine;

namespace {

using Scenery = Stage;

TEST_F(Scenery, ABackgroundWrapsAndKeepsItsParallaxInTheSameStep) {
    Load(R"(<object pos='3 0'><object name='Sky' pos='1 0'>
              <bgPosXControl _speedBG='10' _limitY='-0.5' _pos='7 5 2' speed='0.5' _limitX='2'/>
            </object></object>)");
    // At 10 units a second a step covers 0.2, so two steps reach -0.4 and the third passes the
    // limit of -0.5. The wrap then takes y and z from _pos, while the parallax puts x at 0 in that
    // same step instead of leaving the 7.
    Step(2);
    EXPECT_NEAR(Get("Sky").position().y, -0.4f, 1e-4f);
    Step();
    EXPECT_EQ(Get("Sky").localPosition(), Vec3(0, 5, 2));
}

TEST_F(Scenery, ADriftingThingWrapsAtEitherBound) {
    Load(R"(<object name='Down'><ItemInBox _speedY='-10' _limitX='-1' _limitY='-0.5' _posResstart='1 2'/></object>
            <object name='Left'><ItemInBox _speedX='-10' _limitX='-0.5' _limitY='-1' _posResstart='1 2'/></object>)");
    // Three steps of 0.2 make -0.6, past the limit of -0.5 on the moving axis. The other axis
    // never reaches its own limit, so one bound is enough to send the object back.
    Step(3);
    EXPECT_EQ(Get("Down").localPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(Get("Left").localPosition(), Vec3(1, 2, 0));
}

TEST_F(Scenery, SpritesTurnWithTheirObjectsHeading) {
    Load("<object rot='120'><FollowPlayer _sprite='A B'/></object><object name='A'/><object name='B' rot='0 180 0'/>");
    Step();
    // A heading of 120 gives both sprites a local angle of 30, and the half turn that B had about
    // y is overwritten.
    EXPECT_EQ(Get("A").localAngles(), Vec3(0, 0, 30));
    EXPECT_EQ(Get("B").localAngles(), Vec3(0, 0, 30));
}

TEST_F(Scenery, AnAnimationIsReplayedAtIntervals) {
    Load(R"(<object><Probe/><AnimationControll _anim='.' _nameAnim='Blink' _time='1'/>
              <Animator><state name='Blink'><event at='0.02' call='Probe.Ping'/></state></Animator>
            </object>)");
    // 49 steps are 0.98 s, so the first wait of at least 1 s is not over yet.
    Step(49);
    EXPECT_EQ(Notices("ping").size(), 0u);
    Step(851);  // 18 s in all, in waits of 1 to 1.75 s
    // Ten waits of 1.75 s fit into 18 s. With waits of 1 s the eighteenth would end at 18 s, and
    // its event, 0.02 s into the animation, would come too late, which leaves 17.
    EXPECT_THAT(Notices("ping").size(), testing::AllOf(testing::Ge(10u), testing::Le(17u)));
}

TEST_F(Scenery, EffectsAppearASecondApartAndStay) {
    Load(R"(<object><ParticalControl _eff='First Second'/><object name='First' active='false'/>
              <object name='Second' active='false'/></object>)");
    // 0.96 s have passed here and 1.02 s after the next three steps, one on each side of the
    // second effect's turn.
    Step(48);
    EXPECT_TRUE(Get("First").active());
    EXPECT_FALSE(Get("Second").active());
    Step(3);
    EXPECT_TRUE(Get("First").active() && Get("Second").active());
}

TEST_F(Scenery, APooledEffectGetsItsWholeTimeInEveryLife) {
    Load(R"(<object><Pool name='fx'>
              <object name='Spark'><AutoDeactive namePool='fx' delaytime='0.2'/></object>
              <object name='Lamp'><AutoDeactive namePool='fx'/></object>
            </Pool></object>)");
    const Object& lamp = MyPool::Create("fx", "Lamp");
    Object& spark = MyPool::Create("fx", "Spark");
    Step(6);
    MyPool::DeActive("fx", spark);
    // The test means something only if the pool hands back the very same object, with whatever its
    // first life left behind.
    ASSERT_EQ(&MyPool::Create("fx", "Spark"), &spark);
    // The spark lives 0.2 s, or ten steps. Six steps of the first life and these eight make 14, so
    // a timer left over from the first life would have ended it by now; three more steps finish
    // the second life. The lamp has no delay and stays.
    Step(8);
    EXPECT_TRUE(spark.active());
    Step(3);
    EXPECT_FALSE(spark.active());
    EXPECT_TRUE(lamp.active());
}

TEST_F(Scenery, APopInStartsAfreshAndItsObjectRemovesItself) {
    Load("<object name='Pop'><ChangeScale _fromScale='1' _toScale='3' _time='0.2'/><AutoDestroy _time='1'/></object>");
    // A Ref turns false when its object is destroyed, so it can be tested at the end where a plain
    // reference would dangle.
    const Ref<Object> pop = Get("Pop");
    Step(8);
    pop->Hide();
    pop->Show();
    EXPECT_EQ(pop->localScale(), Vec3(1));
    // Five steps are 0.1 s, half of the growth from 1 to 3, hence 2. Without the fresh start the
    // growth would be complete.
    Step(5);
    EXPECT_NEAR(pop->localScale().x, 2, 0.01f);
    // This makes 53 steps, or 1.06 s, since loading but only 0.9 s since Show, so hiding and
    // showing must not restart the time of AutoDestroy.
    Step(40);
    EXPECT_FALSE(pop);
}

}  // namespace
