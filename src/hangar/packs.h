#pragma once

#include <string>

#include "engine/scene/component.h"

// Hands out packs, whichever panel offers them. As a component it only lets a button name GrantPack.
class GrantControl : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;

    // An unknown id, or a pack whose panel is not there to deliver it, is logged and changes nothing.
    static void GrantPack(const std::string& id);

private:
    void Grant(const std::string& id) { GrantPack(id); }
};
