// Template part of Screens.h.
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"

namespace host {

template <class T>
T* screenOf(const engine::Director* director) {
    const engine::Scene* scene = director->getRunningScene();
    return scene != nullptr ? dynamic_cast<T*>(scene->getChildAt(1)) : nullptr;
}

}  // namespace host
