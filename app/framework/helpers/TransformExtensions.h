#pragma once
#include <optional>
#include <string>

#include "engine/core/Core.h"

/// Setters of single position components and child creation on transforms. Each takes the transform
/// first; a null transform does nothing (and the chaining forms return null).
class TransformExtensions {
public:
    static void SetLocalX(engine::Transform* t, float x);
    static void SetLocalY(engine::Transform* t, float y);
    static void SetLocalZ(engine::Transform* t, float z);
    static void SetLocalXY(engine::Transform* t, float x, float y);
    static void SetGlobalX(engine::Transform* t, float x);
    static void SetGlobalY(engine::Transform* t, float y);
    static void SetGlobalZ(engine::Transform* t, float z);
    static void SetGlobalXY(engine::Transform* t, float x, float y);

    static engine::Transform* SetLocalPos(engine::Transform* t, const engine::Vector3& position);
    static engine::Transform* SetLocalPosX(engine::Transform* t, float x);
    static engine::Transform* SetLocalPosY(engine::Transform* t, float y);
    static engine::Transform* SetLocalPosZ(engine::Transform* t, float z);
    static engine::Transform* SetPos(engine::Transform* t, const engine::Vector3& position);
    static engine::Transform* SetPosX(engine::Transform* t, float x);
    static engine::Transform* SetPosY(engine::Transform* t, float y);
    static engine::Transform* SetPosZ(engine::Transform* t, float z);
    static engine::Transform* SetScale(engine::Transform* t, float s);
    static engine::Transform* SetScale(engine::Transform* t, const engine::Vector3& scale);

    /// A new object `name` under `t`; a missing pose value means zero, identity or unit scale.
    static engine::Transform* AddNewChild(engine::Transform* t, const std::string& name,
                                          std::optional<engine::Vector3> local_position = std::nullopt,
                                          std::optional<engine::Quaternion> local_rotation = std::nullopt,
                                          std::optional<engine::Vector3> local_scale = std::nullopt);
    /// Parents `child` to `t`, then sets only the local values that are given.
    static void AddChild(engine::Transform* t, engine::Transform* child,
                         std::optional<engine::Vector3> local_position = std::nullopt,
                         std::optional<engine::Quaternion> local_rotation = std::nullopt,
                         std::optional<engine::Vector3> local_scale = std::nullopt);
    static void AddChild(engine::Transform* t, engine::Transform* child, bool resetTransformValues);
};
