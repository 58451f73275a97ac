#include "engine/scene/component.h"

namespace engine {

// Nothing below its object is drawn or pressed outside that object's rectangle.
class Clip final : public Component {
    void OnEnabled() override { object().clips = true; }
    void OnDisabled() override { object().clips = false; }
};

ENGINE_COMPONENT(Clip);

}  // namespace engine
