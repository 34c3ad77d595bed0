#pragma once
#include "engine/core/Core.h"

/// Gives its renderer's material the box its box-projected reflections are taken in: when the object
/// starts, "_BBoxMin" and "_BBoxMax" are the corners of `boundingBox` (its world position, its local
/// scale as the size) and "_EnviCubeMapPos" is its centre.
class InfoToReflMaterial : public engine::Component {
    DECLARE_COMPONENT(InfoToReflMaterial)
public:
    engine::Handle<engine::Transform> boundingBox;

    void Start() override;
};
