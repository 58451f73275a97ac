#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Content;
class Object;
class World;
}  // namespace engine

namespace playtest {

// Which of the data's scenes and panels have been on the screen. A panel is an object that starts hidden, and that
// blocks presses or fills a third of the canvas. It is known by its path, so the battle scenes share theirs.
class Coverage {
public:
    explicit Coverage(engine::Content& content);

    void Look(engine::World& world);
    // A line for each: "reached scene Menu", "missed panel Hub/Shop".
    void Print(std::ostream& out) const;
    // Each scene of the data, with the paths of its panels.
    const std::map<std::string, std::vector<std::string>>& places() const { return places_; }

private:
    void FindPanels(const engine::Object& parent, const std::string& prefix, std::vector<std::string>& found);
    void LookBelow(const engine::Object& parent, const std::string& scenePrefix);

    std::map<std::string, bool> scenes_;
    std::map<std::string, bool> panels_;
    std::map<std::string, std::vector<std::string>> places_;
};

}  // namespace playtest
