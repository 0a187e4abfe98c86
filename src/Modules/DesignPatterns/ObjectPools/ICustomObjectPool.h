/*
 * Sets the contract for lending objects of one type and taking them back.
 */
#pragma once

namespace Modules::DesignPatterns::ObjectPools {

template <class T>
class ICustomObjectPool {
public:
    virtual ~ICustomObjectPool() = default;
    virtual T* GetObject() = 0;
    virtual void ReturnObject(T* obj) = 0;
};

}  // namespace Modules::DesignPatterns::ObjectPools
