#pragma once

#include <string_view>
#include <vector>

#include "engine/core/name.h"

namespace engine {

// The name of a scene that the code loads. Make each one before main runs, as a constant at namespace scope, so that
// the whole list is known at the start: the start and `playtest check` both find every one in the data, before a
// player would meet one that is missing. A name that comes from the data is a Name, and goes to World::RequestScene.
class SceneName {
public:
    explicit SceneName(std::string_view name);
    operator Name() const { return name_; }  // NOLINT(google-explicit-constructor): it is a name

    static const std::vector<Name>& All();

private:
    Name name_;
};

}  // namespace engine
