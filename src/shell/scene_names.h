#pragma once

#include "engine/scene/scene_name.h"

// The scenes of the shell that the code loads by name. The battles' are GameManager::SceneOfMap.
namespace scenes {

inline const engine::SceneName kTitle{"TapToStart"};
inline const engine::SceneName kSplash{"splpage"};
inline const engine::SceneName kMenu{"Menu"};
inline const engine::SceneName kLevelSelect{"SelectMap"};

}  // namespace scenes
