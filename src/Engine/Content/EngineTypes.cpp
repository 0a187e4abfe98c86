// Every component type of the Engine that content may name, and every content file of its
// systems with the loader that reads it. A new one is added here, nowhere else.
#include "Engine/Content/EngineTypes.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorControllerLibrary.h"
#include "Engine/Audio/SoundBank.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Input/Joystick.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshSurface.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Platform/AdVideoStandIn.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Occluder.h"
#include "Engine/Render/ParticleCatalog.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/Render/SpriteCatalog.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/WorldBar.h"
#include "Engine/Render/WorldText.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/IconSheet.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"

namespace Engine {

void RegisterEngineTypes(TypeRegistry& types) {
    // Physics, navigation, animation, input.
    types.AddComponent<Rigidbody2D>();
    types.AddComponent<BoxCollider2D>();
    types.AddComponent<CircleCollider2D>();
    types.AddComponent<NavMeshSurface>();
    types.AddComponent<NavMeshAgent>();
    types.AddComponent<Animator>();
    types.AddComponent<Joystick>();
    // Drawing in the world.
    types.AddComponent<Camera>();
    types.AddComponent<SpriteRenderer>();
    types.AddComponent<SortingGroup>();
    types.AddComponent<Occluder>();
    types.AddComponent<OcclusionFader>();
    types.AddComponent<ParticleSystem>();
    types.AddComponent<WorldBar>();
    types.AddComponent<WorldText>();
    // The canvas.
    types.AddComponent<Canvas>();
    types.AddComponent<RectTransform>();
    types.AddComponent<Image>();
    types.AddComponent<Text>();
    types.AddComponent<Button>();
    types.AddComponent<Toggle>();
    types.AddComponent<Slider>();
    types.AddComponent<InputField>();
    // The desktop stand-in for the host's advertisements.
    types.AddComponent<AdVideoStandIn>();

    // The systems' files, read before templates and scenes; the layer names come first, and the
    // particle effects after the sprites they name.
    types.AddSection("physics.json", &PhysicsSettings::LoadSection, true);
    types.AddSection("sprites.json", &SpriteCatalog::LoadSection, true);
    types.AddSection("particles.json", &ParticleCatalog::LoadSection, true);
    types.AddSection("icons.json", &IconSheet::LoadSection, true);
    types.AddSection("sounds.json", &SoundBank::LoadSection, true);
    types.AddSection("animations/*.json", &AnimatorControllerLibrary::LoadSection);
}

}  // namespace Engine
