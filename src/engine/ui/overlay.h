#pragma once

#include "engine/scene/component.h"

namespace engine {

// Lies over other elements by design, as a badge does on its button's corner: it, and all below it, may cover and
// overlap the texts behind it.
class Overlay final : public Component {};

}  // namespace engine
