#pragma once
#include <string>

#include "engine/core/Core.h"

/// A named marker point of the machine; spawners ask the machine for markers by name.
class NamedTransform : public engine::Component {
    DECLARE_COMPONENT(NamedTransform)
public:
    std::string m_name;
    /// The marker also joins the machine's list of random spawn points.
    bool m_add_to_random_transform_list = false;

    const std::string& Name() const { return m_name; }
    bool AddToRandomTransformList() const { return m_add_to_random_transform_list; }
    engine::Transform* Transform() const { return transform(); }
};
