/*
 * Lends out objects built from the pool's items and takes them back. Spawn prefers an idle object
 * from the item's stock and builds one if there is none; Despawn hides it and queues it again. An
 * object's slot is its index in made_, which ties it to its stock and its first scale.
 */
#include "engine/scene/pool.h"

#include "engine/core/format.h"
#include "engine/data/binder.h"
#include "engine/data/loader.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_COMPONENT(Pool);

void Pool::Bind(Binder& bind) {
    bind.Required("name", name_);
    for (const Node* item : bind.Items()) {
        const Name itemName = item->Value("name");
        if (!stock_.emplace(itemName, Stock{item}).second) bind.Fault("has two items named " + itemName.str());
    }
}

void Pool::OnCreated() {
    Ref<Pool>& known = World::Current().pools_[name_];
    // A pool that is gone or doomed gives up its name, so a new one may take it in the same frame.
    if (known && !known->object().doomed_) throw DataError(Format("there is already a pool named '{}'", name_.str()));
    known = this;
}

Object* Pool::TakeIdle(Stock& stock) {
    Object* taken = nullptr;
    while (taken == nullptr && stock.next < stock.idle.size()) {
        const Ref<Object> idle = stock.idle[stock.next++];
        if (idle && !idle->doomed_) taken = idle.get();
    }
    // Drops the used front once it is half of the list: of 8 idle objects, the first 4 go when the
    // fourth is taken. No more entries are shifted than were taken.
    if (stock.next * 2 >= stock.idle.size()) {
        stock.idle.erase(stock.idle.begin(), stock.idle.begin() + static_cast<std::ptrdiff_t>(stock.next));
        stock.next = 0;
    }
    return taken;
}

Object& Pool::Make(Stock& stock) {
    Object& instance = object().Adopt(Loader(World::Current().content()).Build(*stock.source));
    instance.poolSlot_ = made();
    // The pointer to the stock stays good because an unordered_map does not move its elements.
    made_.push_back({instance, &stock, instance.localScale(), false});
    return instance;
}

Object& Pool::Spawn(Name item) {
    const auto stock = stock_.find(item);
    if (stock == stock_.end()) throw DataError(Format("pool '{}' has no item '{}'", name_.str(), item.str()));

    Object* idle = TakeIdle(stock->second);
    Object& instance = idle != nullptr ? *idle : Make(stock->second);
    Made& record = made_[instance.poolSlot_];
    record.out = true;
    // The transform is reset before Show, so that notices of enabling find the object in its
    // place.
    instance.SetLocalScale(record.scale);
    instance.SetAngles(Vec3(0));
    instance.SetPosition(Vec3(0));
    instance.Show();
    return instance;
}

void Pool::Despawn(Object& instance) {
    const int slot = instance.poolSlot_;
    if (slot < 0 || slot >= made() || made_[slot].object != Ref(instance))
        throw DataError(Format("{} does not come from pool '{}'", instance.path(), name_.str()));
    // Cleared before Hide: a second Despawn, even from a notice, cannot queue the object twice.
    if (!std::exchange(made_[slot].out, false)) return;

    instance.Hide();
    if (instance.parent() != &object()) instance.SetParent(&object());
    made_[slot].stock->idle.emplace_back(instance);
}

void Pool::DespawnAll() {
    for (int slot = 0, count = made(); slot < count; ++slot)
        if (Object* instance = made_[slot].object.get()) Despawn(*instance);
}

}  // namespace engine
