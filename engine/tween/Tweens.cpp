/*
 * Builds tweens that move, turn and scale transforms and hands them to the TweenSystem. Most calls
 * pick a getter and setter of Transform; MakePropertyTween or MakeAxisTween wraps them in lambdas,
 * and MakeTransformTween builds the ValueTween and ties it to the transform. The start value is
 * read when the tween begins, not at the call, so tweens queued in a sequence go on from where the
 * one before left off. Kill, Complete and IsTweening pass on to the system and give 0 or false
 * without an engine.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// Getter and setter pairs over a weak transform handle: a destroyed transform reads as zero and ignores
// writes, and the tween dies with its target before that matters.
template <class T, class Get, class Set>
std::shared_ptr<ValueTween<T>> MakeTransformTween(Transform* transform, T to, float duration, Get get,
                                                  Set set) {
    Handle<Transform> handle(transform);
    auto tween = std::make_shared<ValueTween<T>>(
        [handle, get]() -> T {
            Transform* t = handle.get();
            return t ? get(*t) : T{};
        },
        [handle, set](const T& v) {
            if (Transform* t = handle.get())
                set(*t, v);
        },
        to, duration);
    tween->SetTarget(transform);
    // SetTarget(nullptr) means no target rather than a dead one, so TargetDied would stay false
    // and the tween would run; it is killed here instead.
    if (!transform)
        tween->Kill();
    return tween;
}

using Vector3Setter = void (Transform::*)(const Vector3&);

// One Vector3 property of the transform, read and written through its member functions.
template <class Get>
std::shared_ptr<ValueTween<Vector3>> MakePropertyTween(Transform* transform, const Vector3& to,
                                                       float duration, Get get, Vector3Setter set) {
    // Get is deduced, so the getter may return its Vector3 by value or by reference.
    return MakeTransformTween<Vector3>(
        transform, to, duration, [get](Transform& t) -> Vector3 { return (t.*get)(); },
        [set](Transform& t, const Vector3& v) { (t.*set)(v); });
}

// One axis of a Vector3 property; each write keeps the other axes as they stand at that moment.
template <class Get>
std::shared_ptr<ValueTween<float>> MakeAxisTween(Transform* transform, float Vector3::*axis, float to,
                                                 float duration, Get get, Vector3Setter set) {
    return MakeTransformTween<float>(
        transform, to, duration, [get, axis](Transform& t) { return (t.*get)().*axis; },
        [get, set, axis](Transform& t, float v) {
            // Read afresh on each write, so LocalMoveX and LocalMoveY can run on one transform at
            // once: writing y = 5 to (1, 2, 3) gives (1, 5, 3). A tween of the whole vector
            // running beside them would overwrite their axes.
            Vector3 value = (t.*get)();
            value.*axis = v;
            (t.*set)(value);
        });
}

}  // namespace

// Takes the base type, so the Register template in the header needs no knowledge of TweenSystem. A
// killed tween may be passed in; the system's next pass drops it.
void Tweens::RegisterErased(const std::shared_ptr<Tween>& tween) {
    if (TweenSystem* system = TweenSystem::Get())
        system->Register(tween);
    else
        Log::Warning("Tweens: no engine is running; the tween will not play");
}

std::shared_ptr<ValueTween<Vector3>> Tweens::Move(Transform* transform, const Vector3& to, float duration) {
    return Register(
        MakePropertyTween(transform, to, duration, &Transform::position, &Transform::set_position));
}

std::shared_ptr<ValueTween<Vector3>> Tweens::LocalMove(Transform* transform, const Vector3& to,
                                                       float duration) {
    return Register(
        MakePropertyTween(transform, to, duration, &Transform::localPosition, &Transform::set_localPosition));
}

std::shared_ptr<ValueTween<float>> Tweens::LocalMoveX(Transform* transform, float to, float duration) {
    return Register(MakeAxisTween(transform, &Vector3::x, to, duration, &Transform::localPosition,
                                  &Transform::set_localPosition));
}

std::shared_ptr<ValueTween<float>> Tweens::LocalMoveY(Transform* transform, float to, float duration) {
    return Register(MakeAxisTween(transform, &Vector3::y, to, duration, &Transform::localPosition,
                                  &Transform::set_localPosition));
}

std::shared_ptr<ValueTween<float>> Tweens::MoveY(Transform* transform, float to, float duration) {
    return Register(
        MakeAxisTween(transform, &Vector3::y, to, duration, &Transform::position, &Transform::set_position));
}

std::shared_ptr<ValueTween<Vector3>> Tweens::Rotate(Transform* transform, const Vector3& euler_to,
                                                    float duration) {
    // Each angle is interpolated as a plain number: going from 350 to 10 passes 180 at half
    // progress instead of crossing 0.
    return Register(MakePropertyTween(transform, euler_to, duration, &Transform::eulerAngles,
                                      &Transform::set_eulerAngles));
}

std::shared_ptr<ValueTween<Vector3>> Tweens::LocalRotate(Transform* transform, const Vector3& euler_to,
                                                         float duration) {
    return Register(MakePropertyTween(transform, euler_to, duration, &Transform::localEulerAngles,
                                      &Transform::set_localEulerAngles));
}

std::shared_ptr<ValueTween<Vector3>> Tweens::Scale(Transform* transform, const Vector3& to, float duration) {
    return Register(
        MakePropertyTween(transform, to, duration, &Transform::localScale, &Transform::set_localScale));
}

std::shared_ptr<ValueTween<Vector3>> Tweens::Scale(Transform* transform, float to, float duration) {
    // The axes all end at `to`, whatever the start: from (1, 2, 1) to 3, half progress shows (2,
    // 2.5, 2).
    return Scale(transform, Vector3{to, to, to}, duration);
}

std::shared_ptr<ValueTween<float>> Tweens::ScaleX(Transform* transform, float to, float duration) {
    return Register(MakeAxisTween(transform, &Vector3::x, to, duration, &Transform::localScale,
                                  &Transform::set_localScale));
}

std::shared_ptr<ValueTween<float>> Tweens::ScaleY(Transform* transform, float to, float duration) {
    return Register(MakeAxisTween(transform, &Vector3::y, to, duration, &Transform::localScale,
                                  &Transform::set_localScale));
}

std::shared_ptr<PathTween> Tweens::Path(Transform* transform, std::vector<Vector3> points, float duration,
                                        PathType type, int resolution) {
    auto tween = std::make_shared<PathTween>(transform, std::move(points), duration, type, false, resolution);
    // The PathTween is made directly, not through MakeTransformTween, so a null transform has to
    // be handled here as well.
    if (!transform)
        tween->Kill();
    return Register(tween);
}

std::shared_ptr<PathTween> Tweens::LocalPath(Transform* transform, std::vector<Vector3> points,
                                             float duration, PathType type, int resolution) {
    // The same call as in Path except for the flag, true here and false there.
    auto tween = std::make_shared<PathTween>(transform, std::move(points), duration, type, true, resolution);
    if (!transform)
        tween->Kill();
    return Register(tween);
}

// Add the children before the system's next pass: until a sequence adopts them, tweens made by the
// calls above are stepped on their own.
std::shared_ptr<Sequence> Tweens::MakeSequence() {
    return Register(std::make_shared<Sequence>());
}

int Tweens::Kill(const Object* target, bool complete) {
    // Get may add a new system here; it holds no tweens yet, so the result is 0.
    TweenSystem* system = TweenSystem::Get();
    return system ? system->Kill(target, complete) : 0;
}

int Tweens::Complete(const Object* target) {
    TweenSystem* system = TweenSystem::Get();
    return system ? system->Complete(target) : 0;
}

// A transform animated only by children of a sequence counts as not tweening, unless the sequence
// itself has it as target. Kill and Complete pass over such children in the same way.
bool Tweens::IsTweening(const Object* target) {
    TweenSystem* system = TweenSystem::Get();
    return system && system->IsTweening(target);
}

}  // namespace engine
