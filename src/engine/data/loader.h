#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/data/action.h"
#include "engine/data/content.h"
#include "engine/scene/component.h"

namespace engine {

// Builds one tree of objects from an expanded element, with every field bound and no notice run yet.
class Loader {
public:
    // With `needs`, it also notes what the tree names.
    explicit Loader(Content& content, Content::Needs* needs = nullptr) : content_(content), needs_(needs) {}

    std::unique_ptr<Object> Build(const Node& source, Vec2 parentSize = Vec2(0));

private:
    friend class Binder;

    struct Operation {
        Component* component;
        std::string name;
        std::function<std::function<void()>(std::string_view argument)> makeCall;
    };
    struct PendingActions {
        Actions actions;
        std::string text;
        Object* from;
        Location where;
    };

    void Fill(Object& object, const Node& element, Vec2 parentSize);
    void Apply(Object& object, const Node::Attribute& attribute, Vec2 parentSize) const;
    void AddComponent(Object& object, const Node& element);
    std::function<void()> ResolveAction(std::string_view text, Object& from) const;

    Object& FindOne(Object& from, std::string_view path) const;
    std::vector<Object*> FindMany(Object& from, std::string_view pattern) const;

    Content& content_;
    Content::Needs* needs_;
    std::vector<Object*> objects_;  // in document order
    std::unordered_map<Name, std::vector<Object*>> named_;
    std::vector<std::pair<Component*, const Node*>> components_;
    std::vector<Operation> operations_;
    std::vector<PendingActions> pendingActions_;
};

}  // namespace engine
