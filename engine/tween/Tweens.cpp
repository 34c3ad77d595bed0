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
    if (!transform)
        tween->Kill();
    return tween;
}

}  // namespace

void Tweens::RegisterErased(const std::shared_ptr<Tween>& tween) {
    if (TweenSystem* system = TweenSystem::Get())
        system->Register(tween);
    else
        Log::Warning("Tweens: no engine is running; the tween will not play");
}

std::shared_ptr<ValueTween<Vector3>> Tweens::Move(Transform* transform, const Vector3& to, float duration) {
    return Register(MakeTransformTween<Vector3>(
        transform, to, duration, [](Transform& t) { return t.position(); },
        [](Transform& t, const Vector3& v) { t.set_position(v); }));
}

std::shared_ptr<ValueTween<Vector3>> Tweens::LocalMove(Transform* transform, const Vector3& to,
                                                       float duration) {
    return Register(MakeTransformTween<Vector3>(
        transform, to, duration, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, const Vector3& v) { t.set_localPosition(v); }));
}

std::shared_ptr<ValueTween<float>> Tweens::LocalMoveX(Transform* transform, float to, float duration) {
    return Register(MakeTransformTween<float>(
        transform, to, duration, [](Transform& t) { return t.localPosition().x; },
        [](Transform& t, float v) {
            Vector3 p = t.localPosition();
            p.x = v;
            t.set_localPosition(p);
        }));
}

std::shared_ptr<ValueTween<float>> Tweens::LocalMoveY(Transform* transform, float to, float duration) {
    return Register(MakeTransformTween<float>(
        transform, to, duration, [](Transform& t) { return t.localPosition().y; },
        [](Transform& t, float v) {
            Vector3 p = t.localPosition();
            p.y = v;
            t.set_localPosition(p);
        }));
}

std::shared_ptr<ValueTween<float>> Tweens::MoveY(Transform* transform, float to, float duration) {
    return Register(MakeTransformTween<float>(
        transform, to, duration, [](Transform& t) { return t.position().y; },
        [](Transform& t, float v) {
            Vector3 p = t.position();
            p.y = v;
            t.set_position(p);
        }));
}

std::shared_ptr<ValueTween<Vector3>> Tweens::Rotate(Transform* transform, const Vector3& euler_to,
                                                    float duration) {
    return Register(MakeTransformTween<Vector3>(
        transform, euler_to, duration, [](Transform& t) { return t.eulerAngles(); },
        [](Transform& t, const Vector3& v) { t.set_eulerAngles(v); }));
}

std::shared_ptr<ValueTween<Vector3>> Tweens::LocalRotate(Transform* transform, const Vector3& euler_to,
                                                         float duration) {
    return Register(MakeTransformTween<Vector3>(
        transform, euler_to, duration, [](Transform& t) { return t.localEulerAngles(); },
        [](Transform& t, const Vector3& v) { t.set_localEulerAngles(v); }));
}

std::shared_ptr<ValueTween<Vector3>> Tweens::Scale(Transform* transform, const Vector3& to, float duration) {
    return Register(MakeTransformTween<Vector3>(
        transform, to, duration, [](Transform& t) { return t.localScale(); },
        [](Transform& t, const Vector3& v) { t.set_localScale(v); }));
}

std::shared_ptr<ValueTween<Vector3>> Tweens::Scale(Transform* transform, float to, float duration) {
    return Scale(transform, Vector3{to, to, to}, duration);
}

std::shared_ptr<ValueTween<float>> Tweens::ScaleX(Transform* transform, float to, float duration) {
    return Register(MakeTransformTween<float>(
        transform, to, duration, [](Transform& t) { return t.localScale().x; },
        [](Transform& t, float v) {
            Vector3 s = t.localScale();
            s.x = v;
            t.set_localScale(s);
        }));
}

std::shared_ptr<ValueTween<float>> Tweens::ScaleY(Transform* transform, float to, float duration) {
    return Register(MakeTransformTween<float>(
        transform, to, duration, [](Transform& t) { return t.localScale().y; },
        [](Transform& t, float v) {
            Vector3 s = t.localScale();
            s.y = v;
            t.set_localScale(s);
        }));
}

std::shared_ptr<PathTween> Tweens::Path(Transform* transform, std::vector<Vector3> points, float duration,
                                        PathType type, int resolution) {
    auto tween = std::make_shared<PathTween>(transform, std::move(points), duration, type, false, resolution);
    if (!transform)
        tween->Kill();
    return Register(tween);
}

std::shared_ptr<PathTween> Tweens::LocalPath(Transform* transform, std::vector<Vector3> points,
                                             float duration, PathType type, int resolution) {
    auto tween = std::make_shared<PathTween>(transform, std::move(points), duration, type, true, resolution);
    if (!transform)
        tween->Kill();
    return Register(tween);
}

std::shared_ptr<Sequence> Tweens::MakeSequence() {
    return Register(std::make_shared<Sequence>());
}

int Tweens::Kill(const Object* target, bool complete) {
    TweenSystem* system = TweenSystem::Get();
    return system ? system->Kill(target, complete) : 0;
}

int Tweens::Complete(const Object* target) {
    TweenSystem* system = TweenSystem::Get();
    return system ? system->Complete(target) : 0;
}

bool Tweens::IsTweening(const Object* target) {
    TweenSystem* system = TweenSystem::Get();
    return system && system->IsTweening(target);
}

}  // namespace engine
