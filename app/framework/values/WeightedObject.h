/*
 * Pairs a public identifier with a weight that can be changed after construction.
 */
#pragma once
#include <string>

#include "app/framework/values/IWeightedObject.h"

/// A plain identifier with a weight.
class WeightedObject : public IWeightedObject {
public:
    WeightedObject(std::string identifier, float weight)
        : Identifier(std::move(identifier)), m_weight(weight) {}

    float Weight() const override { return m_weight; }
    // Keeps the value as given, with no clamping, so a negative weight is returned unchanged.
    void set_Weight(float weight) { m_weight = weight; }
    /// "{identifier}: {weight}".
    std::string ToString() const;

    std::string Identifier;

private:
    float m_weight;
};
