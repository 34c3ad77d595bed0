#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Object;
class Transform;

/// Makes tweens and registers them with the current engine's `TweenSystem`. Transform tweens take the
/// transform as their target, so they die with it and `Kill(transform)` finds them. Every result can be
/// configured further by its chained setters; a tween made without an engine is returned but never runs.
class Tweens {
public:
    template <class T>
    static std::shared_ptr<ValueTween<T>> To(typename ValueTween<T>::Getter getter,
                                             typename ValueTween<T>::Setter setter, T end, float duration) {
        return Register(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
    }

    static std::shared_ptr<ValueTween<Vector3>> Move(Transform* transform, const Vector3& to, float duration);
    static std::shared_ptr<ValueTween<Vector3>> LocalMove(Transform* transform, const Vector3& to,
                                                          float duration);
    static std::shared_ptr<ValueTween<float>> LocalMoveX(Transform* transform, float to, float duration);
    static std::shared_ptr<ValueTween<float>> LocalMoveY(Transform* transform, float to, float duration);
    static std::shared_ptr<ValueTween<float>> MoveY(Transform* transform, float to, float duration);
    /// Rotates through Euler angles (degrees) without taking the shortest way: +360 turns once more.
    static std::shared_ptr<ValueTween<Vector3>> Rotate(Transform* transform, const Vector3& euler_to,
                                                       float duration);
    static std::shared_ptr<ValueTween<Vector3>> LocalRotate(Transform* transform, const Vector3& euler_to,
                                                            float duration);
    static std::shared_ptr<ValueTween<Vector3>> Scale(Transform* transform, const Vector3& to,
                                                      float duration);
    static std::shared_ptr<ValueTween<Vector3>> Scale(Transform* transform, float to, float duration);
    static std::shared_ptr<ValueTween<float>> ScaleX(Transform* transform, float to, float duration);
    static std::shared_ptr<ValueTween<float>> ScaleY(Transform* transform, float to, float duration);
    static std::shared_ptr<PathTween> Path(Transform* transform, std::vector<Vector3> points, float duration,
                                           PathType type = PathType::Linear, int resolution = 10);
    static std::shared_ptr<PathTween> LocalPath(Transform* transform, std::vector<Vector3> points,
                                                float duration, PathType type = PathType::Linear,
                                                int resolution = 10);
    static std::shared_ptr<Sequence> MakeSequence();

    /// Kills the tweens of `target` (completing them first when asked); returns how many.
    static int Kill(const Object* target, bool complete = false);
    /// Completes the tweens of `target`, with their callbacks; returns how many.
    static int Complete(const Object* target);
    static bool IsTweening(const Object* target);

private:
    static void RegisterErased(const std::shared_ptr<Tween>& tween);
    template <class T>
    static std::shared_ptr<T> Register(std::shared_ptr<T> tween) {
        RegisterErased(tween);
        return tween;
    }
};

}  // namespace engine
