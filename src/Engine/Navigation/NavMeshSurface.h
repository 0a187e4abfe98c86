#pragma once
// The stage's walkable ground and its obstacles, as content describes them, built into the
// current navigation world when the stage wakes. Shapes are relative to this object's
// position. Whoever builds the stage may add shapes (for example from the colliders on the
// "Collision" layer) through source() and call BuildNavMesh() again.
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Navigation/NavMeshBuildSource.h"

namespace Engine {

class NavMeshSurface : public Component {
public:
    NavMeshSurface() = default;

    void Reflect(FieldVisitor& v) override;
    // A ground too wide for its cell size would be refused when the stage lays it out.
    void CheckContentNames(const Catalogs& catalogs, std::vector<std::string>& problems) const override;
    void Awake() override;

    // Builds from the shapes and settings; on failure logs which field is wrong and keeps
    // whatever mesh the world had.
    bool BuildNavMesh();

    NavMeshBuildSource& Source() { return _source; }
    NavMeshBuildSettings& Settings() { return _settings; }
    bool BuildOnAwake() const { return _buildOnAwake; }
    void SetBuildOnAwake(bool value) { _buildOnAwake = value; }

private:
    NavMeshBuildSource _source;
    NavMeshBuildSettings _settings;
    bool _buildOnAwake = true;
};

}  // namespace Engine
