#pragma once
// What every pooled class offers its pool.

namespace Modules::DesignPatterns::ObjectPools {

class IPoolable {
public:
    virtual ~IPoolable() = default;
    // Once, right after the pool's factory made the object: leave it idle (usually hidden).
    virtual void Create() = 0;
    // Each time the object is lent out.
    virtual void GetFromPool() = 0;
    // Each time the object comes back, and just before the pool destroys it.
    virtual void ReturnToPool() = 0;
};

}  // namespace Modules::DesignPatterns::ObjectPools
