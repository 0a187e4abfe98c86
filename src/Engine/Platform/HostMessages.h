#pragma once
// Messages from the host application to scene objects, the way a phone's native side calls
// back into the game: by the object's name and a message name (a watched rewarded video ends
// with "AddCoin" to the button that asked for it). Only components that declare a message
// take it, so a name from outside reaches nothing else.
#include <string_view>

namespace Engine {

class SceneManager;

class IHostMessageReceiver {
public:
    virtual ~IHostMessageReceiver() = default;
    // True when this component takes `message` (it has then acted on it).
    virtual bool OnHostMessage(std::string_view message) = 0;
};

// Hands `message` to the first component, in creation order, that takes it on an object named
// `objectName` in the active or the kept scene (shown or hidden, but not on its way out).
// False, with a warning, when none did.
bool SendHostMessage(SceneManager& scenes, std::string_view objectName, std::string_view message);

}  // namespace Engine
