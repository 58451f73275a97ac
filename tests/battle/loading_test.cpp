#include "engine/render/renderer.h"
#include "support/battle_test.h"

namespace {

class BattleLoading : public BattleTest {};

// A picture that the scene does not name would be read from the disk in the middle of a frame.
TEST_F(BattleLoading, TheSceneNamesEveryPictureThatItsBattleShows) {
    std::vector<std::string> unnamed;
    engine::Bitmap screen(18, 32);
    engine::Renderer renderer(engine::MakeBitmapDevice(screen));
    playtest::EnterBattle(*this, 0);
    platform::LogSink outer = platform::SetLogSink([&](platform::Severity severity, std::string_view message) {
        if (message.starts_with("The scene does not name")) unnamed.emplace_back(message);
        outer(severity, message);
    });
    beforeFrame = [&] {
        if (engine::Time::frame() % 10 == 0) renderer.Draw(world(), 1);
    };

    prefs().SetInt("IdMinigunLeft", 2);
    prefs().SetInt("IdSidekick", 1);
    Win(0, 1, 1);
    Begin(9, {WaveOf(Boss())});
    AwaitBoss();
    KillShip();
    AwaitEndScreen();

    platform::SetLogSink(outer);
    EXPECT_EQ(unnamed, std::vector<std::string>());
}

}  // namespace
