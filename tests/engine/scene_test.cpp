/*
 * Pins down how objects live in a scene: the order of their notices, scene changes, transforms,
 * pools, animators and delayed destruction. A test loads a small scene from markup, acts on it,
 * steps the world and reads the journal that its Probes share. Errors are collected on the side,
 * and a test that provokes some has to take them out before the stage is torn down. One step lasts
 * 0.02 seconds at normal speed.
 */
#include "engine/scene/pool.h"
#include "stage.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

using Scene = Stage;

// Compares x and y only, within 0.0001; z is ignored.
MATCHER_P2(IsAt, x, y, "") { return std::abs(arg.x - x) < 1e-4 && std::abs(arg.y - y) < 1e-4; }

TEST_F(Scene, NoticesRunInDocumentOrderAndTheFirstFrameOnlyOnce) {
    Load(R"(<object name="A" active="false"><Probe/><object name="B"><Probe/></object></object>)");
    EXPECT_THAT(Notices(), IsEmpty());

    // Creation waits until the object is first shown, and the whole subtree is created before any
    // part of it is enabled.
    Get("A").Show();
    EXPECT_THAT(Notices(), ElementsAre("A.created", "B.created", "A.enabled", "B.enabled"));
    Step();
    EXPECT_THAT(Notices(), ElementsAre("A.first", "B.first", "A.frame", "B.frame"));

    Get("A").Hide();
    // B is already inactive here, so switching its probe off adds no second B.disabled, and the
    // next Show passes it over.
    ProbeOn("B").SetEnabled(false);
    Get("A").Show();
    Step();
    EXPECT_THAT(Notices(), ElementsAre("A.disabled", "B.disabled", "A.enabled", "A.frame"));
}

TEST_F(Scene, ADuplicateThatRemovesItselfGetsNoFurtherNotice) {
    Load(R"(<object name="Copy"><Probe duplicate="true"/></object>)");
    // The probe destroys its object inside the created notice, so neither enabled nor first may
    // follow in these two frames.
    Step(2);
    EXPECT_THAT(Notices(), ElementsAre("Copy.created"));
    EXPECT_EQ(world->root().Find("Copy"), nullptr);
}

TEST_F(Scene, HandlesDieWithTheirSceneWhileAnInstanceKeepsItsData) {
    static Instance<Probe> instance;
    Load(R"(<object name="Gone"><Probe numbers="7"/><object name="Kept"><Probe/></object></object>)",
         R"(<scene name="Next"><object name="New"><Probe/></object></scene>)");
    instance = &ProbeOn("Gone");
    const Ref<Probe> gone = ProbeOn("Gone");
    const Ref<Object> kept = Get("Kept");
    // Kept is a child of Gone, which dies with the scene, so persisting has to take it out of its
    // parent.
    kept->PersistAcrossScenes();

    world->RequestScene("Next");
    Step();

    EXPECT_THAT(Notices("disabled"), ElementsAre("Gone.disabled"));
    EXPECT_TRUE(kept && kept->active());
    EXPECT_FALSE(gone);
    EXPECT_THROW(gone->enabled(), DataError);
    // An Instance tests false once its component is gone, yet its plain data can still be read;
    // only the way to its object throws. A Ref throws on any such access.
    EXPECT_FALSE(instance);
    EXPECT_THAT(instance->numbers, ElementsAre(7));
    EXPECT_THROW(instance->object(), DataError);
}

TEST_F(Scene, ChildrenFollowTurnsMirrorsAndAnchors) {
    Load(R"(<object name="Turned" pos="1 1" rot="90" scale="2"><object name="Muzzle" pos="0 1" rot="300"/></object>
            <object rot="0 180 0"><object name="Mirrored" pos="1 2"/></object>
            <object><Canvas/><object name="Corner" anchor="top-left" pivot="top-left" size="fill-540 90"/></object>)");
    // The offset (0, 1) doubles to (0, 2), turns by 90 degrees to (-2, 0) and lands at (1, 1) +
    // (-2, 0) = (-1, 1). The headings add up to 390, which wraps to 30.
    EXPECT_THAT(Get("Muzzle").position(), IsAt(-1, 1));
    EXPECT_FLOAT_EQ(Get("Muzzle").heading(), 30);
    EXPECT_THAT(Get("Mirrored").position(), IsAt(-1, 2));
    // The canvas is 720 wide with 90 units to one world unit, so its left edge is at -4. The width
    // is 720 - 540 = 180, or 2 in the world, which puts the right edge at -2.
    EXPECT_THAT(Get("Corner").worldBounds().max, IsAt(-2, 640 / 90.f));

    Get("Turned").SetHeading(180);
    EXPECT_THAT(Get("Muzzle").position(), IsAt(1, -1));
    // A change of parent keeps the place in the world, although the new parent is turned and
    // scaled.
    Get("Mirrored").SetParent(&Get("Turned"));
    EXPECT_THAT(Get("Mirrored").position(), IsAt(-1, 2));
}

TEST_F(Scene, APoolReusesOnlyWhatCameBackTheOldestFirst) {
    Load(R"(<object name="Pool"><Pool name="p"><object name="Shot" scale="3"/></Pool></object><object name="Gun"/>)");
    Pool& pool = world->FindPool("p");
    Object& first = pool.Spawn("Shot");
    Object& second = pool.Spawn("Shot");
    // Hiding is not giving back: this third Shot stays in use, and the pool may not hand it out
    // again.
    pool.Spawn("Shot").Hide();
    second.SetParent(&Get("Gun"));
    second.SetPosition({4, 4, 0});
    second.SetHeading(90);
    second.SetLocalScale(Vec3(1));
    pool.Despawn(second);
    // The second return must not queue the object twice, or two later spawns would share it.
    pool.Despawn(second);
    pool.Despawn(first);

    EXPECT_EQ(&pool.Spawn("Shot"), &second);
    // Spawning undoes what the last user did: parent, position, heading and the template's scale
    // of 3 are restored.
    EXPECT_EQ(second.parent(), &Get("Pool"));
    EXPECT_THAT(second.position(), IsAt(0, 0));
    EXPECT_EQ(second.heading(), 0);
    EXPECT_EQ(second.localScale().x, 3);
    EXPECT_EQ(&pool.Spawn("Shot"), &first);
    pool.Spawn("Shot");
    // Three were made at first. Two spawns reused returned ones, and the last found none idle, so
    // it made the fourth.
    EXPECT_EQ(pool.made(), 4);
    EXPECT_THROW(pool.Spawn("Missile"), DataError);
    EXPECT_THROW(pool.Despawn(Get("Gun")), DataError);
}

TEST_F(Scene, APoolThatPersistsStillMakesItsItems) {
    Load(R"(<object name="Pools"><Pool name="shots"><object name="Shot"><Probe numbers="7"/></object></Pool></object>)",
         R"(<scene name="Next"><object name="New"><Probe numbers="8"/></object></scene>)");
    Get("Pools").PersistAcrossScenes();
    world->LoadSceneNow("Next");
    // The item is first made after its scene has gone, so the pool must have kept the template; 8
    // would come from the new scene.
    EXPECT_THAT(world->FindPool("shots").Spawn("Shot").Get<Probe>().numbers, ElementsAre(7));
}

TEST_F(Scene, AnAnimatorFiresEachEventOnceAndMovesOnToTheNextState) {
    Load(R"(<object name="A"><Probe/><Animator default="In">
              <state name="In" next="Idle">
                <track property="x" keys="0: 0 | 0.2: 10"/><event at="0.1" call="Probe.Ping"/>
              </state>
              <state name="Idle" length="0.1" loop="true" realtime="true"><event at="0.1" call="Probe.Ping"/></state>
            </Animator></object>)");
    Get("A").Hide();
    Get("A").Show();
    // Five frames are 0.1 seconds, half of the track from 0 to 10, so x is 5 and the event at 0.1
    // has just fired.
    Step(5);
    EXPECT_THAT(Get("A").position(), IsAt(5, 0));
    EXPECT_EQ(Notices("ping").size(), 1u);

    Step(5);
    EXPECT_EQ(Get("A").Get<Animator>().state(), "Idle");
    Time::scale = 0;
    // Idle runs on real time, so a stopped clock does not hold it. Fifteen frames are 0.3 seconds,
    // three rounds of 0.1 with one ping in each.
    Step(15);
    EXPECT_EQ(Notices("ping").size(), 3u);
}

TEST_F(Scene, AFailingCallbackIsLoggedAndTheRestGoOn) {
    Load(R"(<object name="A"><Probe call="Probe.Ping"/></object>)");
    Probe& probe = ProbeOn("A");
    // The list is empty, so this throws; the deferred call after it must still run.
    probe.Defer(0, [&] { At(probe.numbers, 3); });
    probe.Defer(0, [&] { probe.call.Run(); });
    Step();
    EXPECT_THAT(std::exchange(errors, {}), ElementsAre(HasSubstr("index 3")));
    EXPECT_THAT(Notices("ping"), ElementsAre("A.ping"));
}

TEST_F(Scene, AChildThatANoticeMovesAwayStillHearsOfTheChange) {
    Load(R"(<object><Pool name="p"><object name="Flash"><Probe/></object></Pool></object>
            <object name="Gun"><Probe/><object name="Shell"><Probe/></object></object>)");
    Pool& pool = world->FindPool("p");
    Object& flash = pool.Spawn("Flash");
    flash.SetParent(&Get("Gun"));
    // Despawning takes Flash away from Gun while the hiding is still going through the children.
    // Flash must hear of it exactly once, and Shell must not be missed.
    ProbeOn("Gun").onDisabled = [&] { pool.Despawn(flash); };
    // Shell leaves while Gun is being shown; it becomes active by the move and may not be enabled
    // a second time.
    ProbeOn("Gun").onEnabled = [&] { Get("Shell").SetParent(nullptr); };
    Notices();

    Get("Gun").Hide();
    EXPECT_THAT(Notices(), ElementsAre("Gun.disabled", "Flash.disabled", "Shell.disabled"));
    Get("Gun").Show();
    EXPECT_THAT(Notices(), ElementsAre("Gun.enabled", "Shell.enabled"));
}

TEST_F(Scene, NoSiblingIsSkippedWhenANoticeMovesOthersAway) {
    Load(R"(<object name="Row"><repeat var="n" in="A B C D"><object name="{n}"><Probe/></object></repeat></object>)");
    // With A and B gone, D slides from index 3 to index 1, so a walk by plain index would end
    // before reaching it.
    ProbeOn("C").onDisabled = [&] {
        for (const char* name : {"A", "B"}) Get(name).SetParent(nullptr);
    };
    Get("Row").Hide();
    EXPECT_FALSE(ProbeOn("D").running());
}

TEST_F(Scene, NothingSavesAnObjectWhoseDestructionWasAskedFor) {
    Load(R"(<object><Pool name="p"><object name="Flash"/></Pool></object>
            <object name="Gun"><object name="Shell"/></object>)");
    Pool& pool = world->FindPool("p");
    const Ref<Object> shell = Get("Shell"), mounted = pool.Spawn("Flash"), idle = pool.Spawn("Flash");
    mounted->SetParent(&Get("Gun"));
    pool.Despawn(*idle);
    idle->Destroy();
    // Destruction is carried out in the next step, so the Refs still work until then. Neither a
    // new parent nor a return to the pool may rescue Shell or the mounted Flash.
    Get("Gun").Destroy();

    shell->SetParent(nullptr);
    pool.DespawnAll();
    EXPECT_TRUE(pool.Spawn("Flash").active());
    Step();
    EXPECT_FALSE(shell || mounted || idle);
}

TEST_F(Scene, WhatPersistsKeepsItsShape) {
    Load(R"(<object name="Kept"><object name="Inner"/></object>)", R"(<scene name="Next"/>)");
    // Inner lies within an object that already persists, so it must stay there and not be moved to
    // the top.
    for (const char* name : {"Kept", "Inner"}) Get(name).PersistAcrossScenes();
    world->LoadSceneNow("Next");
    EXPECT_EQ(Get("Inner").path(), "Kept/Inner");
}

TEST_F(Scene, AStateThatIsLeftThroughOneOfItsTracksHasNoFurtherSay) {
    Load(R"(<object name="A"><object name="B" active="false"><Probe/></object><Animator default="Old">
              <state name="Old">
                <track target="B" property="active" keys="0: false | 0.1: true"/><track property="x" keys="0: 1"/>
              </state>
              <state name="New"><track property="x" keys="0: 2"/></state>
            </Animator></object>)");
    // This switches the state from inside Old's first track. Old's second track comes after it and
    // must not write its 1 over the 2 of New.
    ProbeOn("B").onEnabled = [&] { Get("A").Get<Animator>().Play("New"); };
    ASSERT_EQ(Get("A").position().x, 1);
    Step(4);
    EXPECT_EQ(Get("A").position().x, 2);
}

TEST_F(Scene, AFailingTweenOrAnimatorIsLoggedOnceAndEnds) {
    Load(R"(<object name="A"><Probe/><Animator default="In"><state name="In" length="0.1" next="Typo"/></Animator>
            </object>)");
    errors.clear();
    // The tween would last 50 frames and throw in each of them; one entry in the log shows that
    // the first failure ended it.
    ProbeOn("A").TweenValue(0, 1, 1, [](float) { throw DataError("tween"); });
    Step(20);
    EXPECT_THAT(std::exchange(errors, {}), ElementsAre("tween", HasSubstr("Typo")));
}

TEST_F(Scene, ASecondPoolOfTheSameNameIsAnError) {
    Load(R"(<repeat var="i" count="2"><object><Pool name="p"/></object></repeat>)");
    EXPECT_THAT(std::exchange(errors, {}), ElementsAre(HasSubstr("already a pool")));
}

}  // namespace
