/*
 * The camera enabled last is the current one, but only while it runs; sorting layers from "ui"
 * upwards do not move with it.
 */
#include "engine/render/camera.h"

#include "engine/data/content.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

Ref<Camera> current;
const ProcessState kCameraState{current};

}  // namespace

ENGINE_COMPONENT(Camera);

const Camera* Camera::Current() { return current && current->running() ? current.get() : nullptr; }

void Camera::OnEnabled() {
    current = this;
    firstStillLayer_ = World::Current().content().SortingLayer("ui");
}

}  // namespace engine
