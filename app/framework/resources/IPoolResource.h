#pragma once

/// A component that `ResourceManager` can pool: it knows the id of the pool it goes back to.
class IPoolResource {
public:
    virtual ~IPoolResource() = default;
    virtual int ResourceID() const = 0;
    virtual void set_ResourceID(int id) = 0;
};
