/*
 * Offers a named message in turn to the receiver components on objects of the given name, and
 * stops at the first that accepts it.
 */
#include "Engine/Platform/HostMessages.h"

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"

namespace Engine {

bool SendHostMessage(SceneManager& scenes, std::string_view objectName, std::string_view message) {
    for (IHostMessageReceiver* receiver : scenes.FindObjectsOfType<IHostMessageReceiver>(true)) {
        const auto* component = dynamic_cast<const Component*>(receiver);
        if (!component || component->GameObject()->IsDestroyRequested()) continue;
        if (component->GameObject()->Name() != objectName) continue;
        // A refusal does not end the search: another receiver on this object, or on a namesake,
        // may still take the message.
        if (receiver->OnHostMessage(message)) return true;
    }
    Log::Warning("host message '" + std::string(message) + "': nothing named '" + std::string(objectName) +
                 "' takes it");
    return false;
}

}  // namespace Engine
