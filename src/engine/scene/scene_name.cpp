/*
 * Lists the names of SceneNames as they are made; the list is built on first use, whatever the
 * order of initialization.
 */
#include "engine/scene/scene_name.h"

namespace engine {
namespace {

std::vector<Name>& Registry() {
    static std::vector<Name> names;
    return names;
}

}  // namespace

SceneName::SceneName(std::string_view name) : name_(name) { Registry().push_back(name_); }

const std::vector<Name>& SceneName::All() { return Registry(); }

}  // namespace engine
