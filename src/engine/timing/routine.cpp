/*
 * Resumes the innermost awaited routine first and continues the outer one only once that has
 * ended, so a nested wait reaches the caller like any other.
 */
#include "engine/timing/routine.h"

namespace engine {

const Wait* Routine::Resume() {
    promise_type& promise = handle_.promise();
    for (;;) {
        if (promise.inner != nullptr) {
            if (const Wait* wait = promise.inner->Resume()) return wait;
            promise.inner = nullptr;
        }
        handle_.resume();
        if (promise.failure) std::rethrow_exception(promise.failure);
        if (handle_.done()) return nullptr;
        if (promise.inner == nullptr) return &promise.wait;
    }
}

}  // namespace engine
