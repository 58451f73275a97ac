/*
 * Implements the fixture and the Probe that the engine tests share. A Stage catches the log,
 * resets the state of the process and builds a world over data in memory; Load swaps in a scene,
 * Step runs frames and Notices hands over what the Probes wrote meanwhile.
 */
#include "stage.h"

using namespace engine;

ENGINE_COMPONENT(Probe);

void Probe::Bind(Binder& bind) {
    bind.Optional("other", other);
    bind.Optional("others", others);
    bind.Optional("numbers", numbers);
    bind.Optional("call", call);
    bind.Optional("made", made);
    bind.Optional("duplicate", duplicate);
    bind.Action("Ping", [this] { Note("ping"); });
}

void Probe::OnCreated() {
    Note("created");
    if (duplicate) object().Destroy();
}

// The notice is written before the callback runs, so whatever the callback causes stands after it
// in the journal.
void Probe::Note(const std::string& notice, const std::function<void()>& then) const {
    journal.push_back(object().name().str() + '.' + notice);
    if (then) then();
}

Stage::Stage() {
    outerSink_ = platform::SetLogSink([this](platform::Severity severity, std::string_view message) {
        if (severity != platform::Severity::Info) errors.emplace_back(message);
    });
    // The sink is already in place, so warnings and errors from here on count. The journal is
    // static and would otherwise carry over from the test before.
    ResetProcessState();
    Probe::journal.clear();
    content.Add("settings.xml", R"(<settings><sortingLayers>back front ui</sortingLayers>
                                   <colliderLayers>default near far</colliderLayers></settings>)");
    world.emplace(content);
}

Stage::~Stage() {
    // The world goes first, so that errors of its teardown still reach this sink, which holds a
    // pointer to the stage.
    world.reset();
    platform::SetLogSink(outerSink_);
    EXPECT_THAT(errors, testing::IsEmpty());
}

void Stage::Load(const std::string& scene, const std::string& definitions) {
    content.Add("test.xml", "<data><scene name='Test'>\n" + scene + "</scene>" + definitions + "</data>");
    world->LoadSceneNow("Test");
}

void Stage::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) world->Step();
}

Object& Stage::Get(std::string_view path) const { return *Ref(world->root().Find(path)); }

// Empties the whole journal: notices that the filter leaves out are lost too.
std::vector<std::string> Stage::Notices(std::string_view containing) {
    auto notices = std::exchange(Probe::journal, {});
    std::erase_if(notices, [&](const std::string& notice) { return notice.find(containing) == std::string::npos; });
    return notices;
}
