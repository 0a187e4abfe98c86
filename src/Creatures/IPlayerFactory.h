#pragma once
// Makes the one player of a stage; the camera follows PlayerTransform, the village zone gets
// GetPlayer through the creature controller.
class IPlayer;
class PlayerDataSO;
namespace Engine {
class Transform;
}

class IPlayerFactory {
public:
    virtual ~IPlayerFactory() = default;
    virtual const ::PlayerDataSO* PlayerDataSo() const = 0;
    virtual Engine::Transform* PlayerTransform() const = 0;
    virtual IPlayer* GetPlayer() const = 0;
};
