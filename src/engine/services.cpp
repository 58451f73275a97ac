/*
 * Keeps a pointer to the innermost scope's own copy of the services. Scopes nest, and each
 * restores the one before, so they must end in reverse order.
 */
#include "engine/services.h"

#include <stdexcept>
#include <utility>

namespace engine {
namespace {

const platform::Services* current = nullptr;

}  // namespace

ServiceScope::ServiceScope(const platform::Services& services)
    : services_(services), outer_(std::exchange(current, &services_)) {}

ServiceScope::~ServiceScope() { current = outer_; }

const platform::Services& Services() {
    if (!current) throw std::logic_error("a platform service was used outside a ServiceScope");
    return *current;
}

}  // namespace engine
