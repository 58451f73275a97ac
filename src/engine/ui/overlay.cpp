#include "engine/ui/overlay.h"

namespace engine {

ENGINE_COMPONENT(Overlay);

}  // namespace engine
