/*
 * Gives each tracked object a slot and that slot's current generation. Expiring raises the
 * generation, so handles with the old one stop matching, and frees the slot for another object.
 */
#include "engine/core/ref.h"

#include <vector>

#include "engine/core/error.h"

namespace engine {
namespace {

// Ready before any constructor runs, so an empty Ref can be tested at any time: its generation 0
// never equals this 1.
constinit std::uint32_t emptySlot = 1;

struct Slots {
    std::vector<std::uint32_t> generations{emptySlot};
    std::vector<std::uint32_t> free;
};

// Never freed: static instance fields release their controllers after main.
Slots& TheSlots() {
    static Slots& slots = *new Slots;
    return slots;
}

}  // namespace

constinit std::uint32_t* Tracked::generations_ = &emptySlot;

Tracked::Tracked() {
    Slots& slots = TheSlots();
    if (slots.free.empty()) {
        slot_ = static_cast<std::uint32_t>(slots.generations.size());
        slots.generations.push_back(1);
        // Growing the vector may have moved its storage.
        generations_ = slots.generations.data();
    } else {
        slot_ = slots.free.back();
        slots.free.pop_back();
    }
    generation_ = generations_[slot_];
}

void Tracked::Expire() {
    // The destructor calls this again after an early Expire; the slot must not be freed twice.
    if (!alive()) return;
    ++generations_[slot_];
    TheSlots().free.push_back(slot_);
}

void Tracked::ThrowDead() { throw DataError("a reference is used that is empty or whose target is destroyed"); }

}  // namespace engine
