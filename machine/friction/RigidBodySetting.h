#pragma once
#include <optional>
#include <string>

namespace engine {
class Rigidbody;
}

/// One property of a rigid body as a type and a text value, so that scene data can describe body
/// changes without knowing the body's field types. Value texts: mass, drag and angular drag as the
/// round-trip text of a float; gravity and kinematic as "True" / "False"; interpolation and
/// collision detection as the name of the mode; constraints as the decimal constraint bit set.
class RigidBodySetting {
public:
    enum class SettingType {
        Default = 0,
        Mass = 1,
        Drag = 2,
        AngularDrag = 3,
        UseGravity = 4,
        IsKinematic = 5,
        Interpolate = 6,
        CollisionDetection = 7,
        Constraints = 8,
    };

    RigidBodySetting() = default;
    RigidBodySetting(SettingType type, std::string value) : m_type(type), m_value(std::move(value)) {}

    SettingType Type() const { return m_type; }
    void set_Type(SettingType type) { m_type = type; }
    const std::string& Value() const { return m_value; }
    void set_Value(std::string value) { m_value = std::move(value); }

    /// The body's current value of `type`; nothing without a body. Default, and the two modes the
    /// physics layer has no per-body switch for (interpolation, collision detection), give a setting
    /// without a value.
    static std::optional<RigidBodySetting> get_setting(const engine::Rigidbody* body, SettingType type);
    /// Parses the value by the setting's type and applies it. Nothing without a body; a value that
    /// does not parse leaves the body unchanged (false). Default changes nothing.
    static bool set_setting(engine::Rigidbody* body, const RigidBodySetting& setting);

private:
    SettingType m_type = SettingType::Default;
    std::string m_value;
};
