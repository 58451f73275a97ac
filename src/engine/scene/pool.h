#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

struct Node;

// Makes copies of its items on demand and reuses those handed back, the longest idle first. Its items are the objects
// written inside it, known by their names:
//     <Pool name="enemy"><use template="dart" name="Dart" world="3"/></Pool>
class Pool final : public Component {
public:
    void Bind(Binder& bind) override;

    // Active, a child of the pool's object, at the world's origin with no rotation.
    Object& Spawn(Name item);
    void Despawn(Object& instance);
    void DespawnAll();

    Name name() const { return name_; }
    bool Has(Name item) const { return stock_.contains(item); }
    int made() const { return static_cast<int>(made_.size()); }

private:
    // A queue that stops allocating once it has reached its size.
    struct Stock {
        const Node* source = nullptr;
        std::vector<Ref<Object>> idle;
        std::size_t next = 0;
    };
    struct Made {
        Ref<Object> object;
        Stock* stock;
        Vec3 scale;
        bool out;
    };

    void OnCreated() override;
    static Object* TakeIdle(Stock& stock);
    Object& Make(Stock& stock);

    Name name_;
    std::unordered_map<Name, Stock> stock_;
    std::vector<Made> made_;
};

}  // namespace engine
