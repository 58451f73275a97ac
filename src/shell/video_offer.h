#pragma once

#include <functional>

namespace engine {
class Component;
}

// Shows a rewarded video, and runs `reward` if the player watches it through while `asker` lives. When no video is
// ready, the screen on show says so.
void PlayVideo(engine::Component& asker, std::function<void()> reward);
