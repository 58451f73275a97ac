#pragma once

#include <string>

#include "engine/scene/graphic.h"

// Gives the text on its object the words of a key.
class UICustomLocalize : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;
    void OnLocalize();
    void SetValue(const std::string& value);

    std::string key;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnFirstFrame() override;

    bool mStarted = false;
};

// Gives an image one of three pictures, by the display language.
class ChangeLocalImage : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

private:
    void OnEnabled() override;

    engine::Ref<engine::Graphic> _thisImage;
    engine::Picture _default, _vietnamese, _japan;
};
