#pragma once
// The grow-in of a building that has just been unlocked.
#include <functional>

namespace Engine {
class Transform;
}

class BuildCreateAnimation {
public:
    // From a third of its size up to full size in one second with a bounce; `endAction`
    // (if any) runs when it has landed.
    static void DoAniamtionWithShow(Engine::Transform* transform, std::function<void()> endAction);
};
