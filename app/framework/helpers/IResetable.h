#pragma once

/// A pooled object that can put itself back to its idle look.
class IResetable {
public:
    virtual ~IResetable() = default;
    virtual void Reset() = 0;
};
