/*
 * Runs a copy of the list, each call guarded, so one DataError does not stop the rest.
 */
#include "engine/data/action.h"

#include "engine/core/error.h"

namespace engine {

void Actions::Run() const {
    const auto snapshot = *calls_;
    for (const auto& call : snapshot) Guarded(call);
}

}  // namespace engine
