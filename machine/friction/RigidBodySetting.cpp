/*
 * Converts single rigid-body properties to text and back. Reading picks the getter by type and
 * formats the result; writing picks a parser by type, and the body's setter is called only once
 * the text has parsed. The formats of the two directions match, so a value read from a body can be
 * written back later. Nothing is kept between calls: the return value carries the outcome, and a
 * refused value also logs a warning.
 */
#include "machine/friction/RigidBodySetting.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/NumberFormat.h"

namespace {

using SettingType = RigidBodySetting::SettingType;

// Names of the interpolation and collision-detection modes accepted in value texts.
constexpr std::array<std::string_view, 3> kInterpolationNames = {"None", "Interpolate", "Extrapolate"};
constexpr std::array<std::string_view, 4> kCollisionDetectionNames = {
    "Discrete", "Continuous", "ContinuousDynamic", "ContinuousSpeculative"};

// Returns a view into the caller's characters, so these must outlive the result; text of spaces
// alone comes out empty. The casts keep a negative char from reaching isspace, which is undefined
// for it.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// The size test must come first: std::equal with three iterators reads as many characters from b
// as a holds and would run past a shorter b.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Two words count, in any letter case: " true " gives true, while "1" or an empty text gives no
// value, which callers must tell apart from false.
std::optional<bool> ParseBool(std::string_view text) {
    text = Trimmed(text);
    if (EqualsIgnoringCase(text, "True"))
        return true;
    if (EqualsIgnoringCase(text, "False"))
        return false;
    return std::nullopt;
}

// The words must stay ones that ParseBool accepts, or a value read by get_setting could no longer
// be written back.
std::string BoolText(bool value) {
    return value ? "True" : "False";
}

// An empty text matches no mode, since none of the names is empty.
template <size_t N>
bool IsModeName(const std::array<std::string_view, N>& names, std::string_view text) {
    text = Trimmed(text);
    return std::any_of(names.begin(), names.end(),
                       [text](std::string_view n) { return EqualsIgnoringCase(n, text); });
}

/// A constraint bit set holds only the freeze bits; anything else is not a constraint value.
std::optional<int> ParseConstraints(std::string_view text) {
    const std::optional<int> bits = engine::NumberFormat::ParseInt(text);
    // Bits outside FreezeAll survive the inverted mask and reject the number; 0 passes as the set
    // without constraints. The empty test stands first because the second operand dereferences the
    // optional.
    if (!bits || (*bits & ~engine::RigidbodyConstraints::FreezeAll) != 0)
        return std::nullopt;
    return bits;
}

// The setter comes in as a member pointer, so mass, drag and angular drag share one path; when
// parsing fails it is not called and the body keeps its value.
bool ApplyFloat(const std::string& text, engine::Rigidbody* body, void (engine::Rigidbody::*setter)(float)) {
    const std::optional<float> value = engine::NumberFormat::ParseFloat(text);
    if (!value)
        return false;
    (body->*setter)(*value);
    return true;
}

bool ApplyBool(const std::string& text, engine::Rigidbody* body, void (engine::Rigidbody::*setter)(bool)) {
    const std::optional<bool> value = ParseBool(text);
    if (!value)
        return false;
    (body->*setter)(*value);
    return true;
}

}  // namespace

std::optional<RigidBodySetting> RigidBodySetting::get_setting(const engine::Rigidbody* body,
                                                              SettingType type) {
    if (!body)
        return std::nullopt;
    using engine::NumberFormat;
    switch (type) {
        case SettingType::Mass:
            return RigidBodySetting(type, NumberFormat::FormatFloat(body->mass()));
        case SettingType::Drag:
            return RigidBodySetting(type, NumberFormat::FormatFloat(body->drag()));
        case SettingType::AngularDrag:
            return RigidBodySetting(type, NumberFormat::FormatFloat(body->angularDrag()));
        case SettingType::UseGravity:
            return RigidBodySetting(type, BoolText(body->useGravity()));
        case SettingType::IsKinematic:
            return RigidBodySetting(type, BoolText(body->isKinematic()));
        case SettingType::Constraints:
            // Decimal digits are what ParseConstraints reads: bits 2 and 4 together are written as
            // "6".
            return RigidBodySetting(type, std::to_string(body->constraints()));
        // These types leave the switch and return a setting with an empty value, which differs
        // from nullopt, the answer when there is no body.
        case SettingType::Default:
        case SettingType::Interpolate:
        case SettingType::CollisionDetection:
            break;
    }
    return RigidBodySetting(type, std::string());
}

bool RigidBodySetting::set_setting(engine::Rigidbody* body, const RigidBodySetting& setting) {
    if (!body)
        return false;
    const std::string& text = setting.Value();
    bool applied = false;
    switch (setting.Type()) {
        // Returns before the warning below, since a setting without effect counts as success.
        case SettingType::Default:
            return true;
        case SettingType::Mass:
            applied = ApplyFloat(text, body, &engine::Rigidbody::set_mass);
            break;
        case SettingType::Drag:
            applied = ApplyFloat(text, body, &engine::Rigidbody::set_drag);
            break;
        case SettingType::AngularDrag:
            applied = ApplyFloat(text, body, &engine::Rigidbody::set_angularDrag);
            break;
        case SettingType::UseGravity:
            applied = ApplyBool(text, body, &engine::Rigidbody::set_useGravity);
            break;
        case SettingType::IsKinematic:
            applied = ApplyBool(text, body, &engine::Rigidbody::set_isKinematic);
            break;
        case SettingType::Interpolate:
        case SettingType::CollisionDetection:
            // The physics layer has no per-body mode for these: drawn poses are interpolated for every
            // body alike and every dynamic body sweeps fast motion. A setting that cannot act says so
            // instead of reporting success.
            if (setting.Type() == SettingType::Interpolate ? IsModeName(kInterpolationNames, text)
                                                           : IsModeName(kCollisionDetectionNames, text))
                engine::Log::Warning("Rigid body setting refused (no per-body mode): " + std::string(text));
            break;
        case SettingType::Constraints:
            if (const std::optional<int> bits = ParseConstraints(text)) {
                body->set_constraints(*bits);
                applied = true;
            }
            break;
    }
    if (!applied)
        engine::Log::Warning("Rigid body setting " + std::to_string(static_cast<int>(setting.Type())) +
                             " ignored: value \"" + text + "\" does not parse");
    return applied;
}
