#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/data/action.h"
#include "engine/data/node.h"
#include "engine/data/parse.h"
#include "engine/scene/component.h"

namespace engine {

class Loader;
struct LayerMask;
struct Picture;
struct Template;

// Fills a component's fields from its element of the data. A field can be a number, a bool, a string, a Name, a vector,
// a Color, a Picture, a Template, a LayerMask, a Ref to an object or a component, Actions, or a std::vector or
// std::array of these. Whatever is wrong is reported with its file and line, and binding goes on.
class Binder {
public:
    Binder(Loader& loader, const Node& node, Component& component);

    template <class T>
    void Required(std::string_view name, T& field) {
        if (!Optional(name, field)) Fault("needs the attribute " + std::string(name));
    }
    // A list that the code indexes up to `atLeast` - 1.
    template <class T>
    void Required(std::string_view name, std::vector<T>& field, std::size_t atLeast) {
        Required(name, field);
        if (field.size() < atLeast) FaultShort(name, field.size(), atLeast);
    }
    // Leaves the field alone, and answers false, when the attribute is absent or empty.
    template <class T>
    bool Optional(std::string_view name, T& field) {
        return WithAttribute(name, &field, [](Binder& self, std::string_view text, void* target) {
            self.Read(text, *static_cast<T*>(target));
        });
    }
    // An enumeration, whose values count from 0 in the order of `words`.
    template <class Enum>
    void Choice(std::string_view name, Enum& field, std::initializer_list<std::string_view> words) {
        field = static_cast<Enum>(ChoiceIndex(name, static_cast<int>(field), words));
    }

    // One record for each child element `tag`; a record has a Bind(Binder&) of its own.
    template <class Record>
    void Records(std::string_view tag, std::vector<Record>& records) {
        EachChild(tag, [&](Binder& child) { records.emplace_back().Bind(child); });
    }
    void EachChild(std::string_view tag, const std::function<void(Binder&)>& bind);
    // The <object> elements inside this one, for a component that makes copies of them later.
    std::vector<const Node*> Items();

    // Offers an operation to buttons and animation events. It takes nothing, or one number, bool or string.
    void Action(std::string_view name, std::function<void()> call);
    template <class Self, class Result>
    void Action(std::string_view name, Result (Self::*method)()) {
        Action(name, [self = static_cast<Self*>(&component_), method] { (self->*method)(); });
    }
    template <class Self, class Result, class Argument>
    void Action(std::string_view name, Result (Self::*method)(Argument)) {
        Offer(name, [self = static_cast<Self*>(&component_), method](std::string_view text) -> std::function<void()> {
            return [self, method, value = Parsed<std::decay_t<Argument>>(text)] { (self->*method)(value); };
        });
    }

    void Fault(std::string_view what) const;
    const Location& where() const { return node_.where; }  // of the element

    // Reads a field out of part of an attribute.
    template <class T>
    void Read(std::string_view text, T& field) {
        Parse(text, field);
    }
    void Read(std::string_view text, Picture& field);
    void Read(std::string_view text, Template& field);
    void Read(std::string_view text, LayerMask& field);
    void Read(std::string_view text, Actions& field);
    void Read(std::string_view text, Ref<Object>& field) { field = FindObject(text); }
    template <class T>
    void Read(std::string_view text, Ref<T>& field) {
        field = ComponentOf<T>(FindObject(text));
    }
    template <class T>
    void Read(std::string_view text, std::vector<Ref<T>>& field) {
        field.clear();
        for (Object* object : FindObjects(text)) {
            if constexpr (std::is_same_v<T, Object>)
                field.emplace_back(object);
            else
                field.emplace_back(ComponentOf<T>(object));
        }
    }
    template <class T>
    void Read(std::string_view text, std::vector<T>& field) {
        constexpr bool kHasBlanks = std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>;
        field.clear();
        for (std::string_view word : kHasBlanks ? Split(text, ',') : Words(text)) {
            T value{};
            if (word != "-") Read(word, value);
            field.push_back(std::move(value));
        }
    }
    template <class T, std::size_t kSize>
    void Read(std::string_view text, std::array<T, kSize>& field) {
        std::vector<T> values;
        Read(text, values);
        if (values.size() != kSize) ThrowWrongCount(values.size(), kSize);
        std::copy(values.begin(), values.end(), field.begin());
    }

private:
    friend class Loader;
    using Reader = void (*)(Binder&, std::string_view, void*);

    template <class T>
    static T* ComponentOf(Object* object) {
        return object != nullptr ? &object->Get<T>() : nullptr;
    }
    bool WithAttribute(std::string_view name, void* field, Reader read);
    int ChoiceIndex(std::string_view name, int fallback, std::initializer_list<std::string_view> words);
    void Offer(std::string_view name, std::function<std::function<void()>(std::string_view)> makeCall);
    Object* FindObject(std::string_view path) const;
    std::vector<Object*> FindObjects(std::string_view paths) const;
    void FaultShort(std::string_view name, std::size_t size, std::size_t atLeast) const;
    [[noreturn]] static void ThrowWrongCount(std::size_t size, std::size_t wanted);
    void ReportUnread() const;

    Loader& loader_;
    const Node& node_;
    Component& component_;
    Location reading_;  // of the attribute at hand
    std::vector<bool> attributeRead_;
    std::vector<bool> childRead_;
};

}  // namespace engine
