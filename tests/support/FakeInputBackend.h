/*
 * Stands in as the bound input back-end for as long as it lives, answering from the touch and
 * sphere lists a test fills.
 */
#pragma once
#include <cmath>
#include <vector>

#include "app/framework/input/InputBackend.h"
#include "engine/core/Core.h"

/// Input back-end double: scripted touches and sphere colliders hit by real ray geometry.
class FakeInputBackend : public InputBackend {
public:
    struct Sphere {
        engine::GameObject* object;
        engine::Vector3 center;
        float radius;
    };

    std::vector<Touch> touches;
    std::vector<Sphere> spheres;
    int raycasts = 0;

    FakeInputBackend() { InputBackend::Bind(this); }
    ~FakeInputBackend() override { InputBackend::Bind(nullptr); }

    int TouchCount() const override { return static_cast<int>(touches.size()); }
    Touch GetTouch(int index) const override { return touches.at(static_cast<size_t>(index)); }

    bool Raycast(const engine::Ray& ray, float max_distance, uint32_t layer_mask,
                 engine::CameraPickHit& hit) const override {
        ++const_cast<FakeInputBackend*>(this)->raycasts;
        bool found = false;
        for (const Sphere& s : spheres) {
            if (!s.object->activeInHierarchy() || !(layer_mask & (1u << s.object->layer())))
                continue;
            const engine::Vector3 oc = ray.origin - s.center;
            const float b = engine::Vector3::Dot(oc, ray.direction);
            const float c = engine::Vector3::Dot(oc, oc) - s.radius * s.radius;
            // Discriminant of t*t + 2*b*t + c = 0, a form that needs a unit-length ray direction;
            // below zero the line misses the sphere.
            const float disc = b * b - c;
            if (disc < 0.0f)
                continue;
            // Nearer of the two roots. From the origin along +z to a sphere at z = 5 with radius
            // 1: b = -5, c = 24, disc = 1, t = 4. Starting inside a sphere gives a negative t,
            // which counts as no hit.
            const float t = -b - std::sqrt(disc);
            if (t < 0.0f || t > max_distance || (found && t >= hit.distance))
                continue;
            found = true;
            hit.object = s.object;
            hit.distance = t;
            hit.point = ray.GetPoint(t);
        }
        return found;
    }
};
