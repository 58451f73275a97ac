/*
 * Records which scenes and hidden panels a run has brought to the screen. The constructor builds
 * every scene once to list its panels as missed; Look, called while the game runs, marks what is
 * active at that moment, and Print writes the result. Both sides must form the same path for a
 * panel, without the scene's name, or it would stay missed.
 */
#include "playtest/monkey/coverage.h"

#include <ostream>

#include "engine/data/loader.h"
#include "engine/scene/world.h"
#include "engine/ui/widget.h"

namespace playtest {
namespace {

using namespace engine;

bool HasPanelShape(const Object& object) {
    if (object.size().x * object.size().y >= kCanvasSize.x * kCanvasSize.y / 3) return true;
    // A blocker without a size covers nothing, so it does not count.
    return object.size() != Vec2(0) && object.TryGet<Blocker>() != nullptr;
}

void PrintList(std::ostream& out, const char* kind, const std::map<std::string, bool>& list) {
    for (const auto& [name, reached] : list) out << (reached ? "reached " : "missed ") << kind << ' ' << name << '\n';
}

}  // namespace

Coverage::Coverage(Content& content) {
    for (const Name scene : content.SceneNames()) {
        scenes_[scene.str()] = false;
        const auto root = Loader(content).Build(content.Scene(scene));
        FindPanels(*root, "", places_[scene.str()]);
    }
}

void Coverage::FindPanels(const Object& parent, const std::string& prefix, std::vector<std::string>& found) {
    for (const auto& child : parent.children()) {
        const std::string path = prefix + child->name().str();
        // Tests the object's own switch, so an active child of a hidden panel is not listed for
        // its parent's sake. The search still goes on below a panel, for panels nested in it.
        if (!child->activeSelf() && HasPanelShape(*child)) {
            panels_[path] = false;
            found.push_back(path);
        }
        FindPanels(*child, path + '/', found);
    }
}

void Coverage::Look(World& world) {
    scenes_[world.sceneName().str()] = true;
    LookBelow(world.root(), world.sceneName().str() + '/');
}

// What persists across scenes has moved out from under the scene's own object.
void Coverage::LookBelow(const Object& parent, const std::string& scenePrefix) {
    for (const auto& child : parent.children()) {
        // Nothing below an inactive object can show, so the whole branch is skipped.
        if (!child->active()) continue;
        LookBelow(*child, scenePrefix);
        if (!HasPanelShape(*child)) continue;
        const std::string path = child->path();
        // In scene Menu, "Menu/Hub/Shop" is looked up as "Hub/Shop"; a path without the scene's
        // name is looked up whole. Paths not listed at the start are ignored.
        const auto panel = panels_.find(path.substr(path.starts_with(scenePrefix) ? scenePrefix.size() : 0));
        if (panel != panels_.end()) panel->second = true;
    }
}

void Coverage::Print(std::ostream& out) const {
    PrintList(out, "scene", scenes_);
    PrintList(out, "panel", panels_);
}

}  // namespace playtest
