#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/data/content.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "platform/log.h"

// Writes each of its notices into one journal, as "Object.notice".
class Probe : public engine::Component {
public:
    static inline std::vector<std::string> journal;

    void Bind(engine::Binder& bind) override;

    engine::Ref<engine::Object> other;
    std::vector<engine::Ref<engine::Object>> others;
    std::vector<float> numbers;
    engine::Actions call;
    engine::Template made;   // leads to another template, as a spawner does
    bool duplicate = false;  // removes itself when created
    std::function<void()> onEnabled, onDisabled, onEnter;

private:
    void Note(const std::string& notice, const std::function<void()>& then = {}) const;
    void OnCreated() override;
    void OnEnabled() override { Note("enabled", onEnabled); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnDisabled() override { Note("disabled", onDisabled); }
    void OnTriggerEnter(engine::Collider&) override { Note("enter", onEnter); }
    void OnTriggerStay(engine::Collider&) override { Note("stay"); }
    void OnTriggerExit(engine::Collider&) override { Note("exit"); }
};

// A bare world over data written in the test.
class Stage : public testing::Test {
protected:
    Stage();
    ~Stage() override;

    // `definitions` stand beside the scene, which starts on line 2 of "test.xml".
    void Load(const std::string& scene, const std::string& definitions = "");
    void Step(int frames = 1);
    engine::Object& Get(std::string_view path) const;
    Probe& ProbeOn(std::string_view path) const { return Get(path).Get<Probe>(); }
    // What has been noted since the last call.
    static std::vector<std::string> Notices(std::string_view containing = "");

    std::vector<std::string> errors;  // a test that expects some clears them
    engine::Content content;
    std::optional<engine::World> world;

private:
    platform::LogSink outerSink_;
};
