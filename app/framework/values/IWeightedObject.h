#pragma once

/// Something chosen by weight; a weight of 0 or less is never chosen.
class IWeightedObject {
public:
    virtual ~IWeightedObject() = default;
    virtual float Weight() const = 0;
};
