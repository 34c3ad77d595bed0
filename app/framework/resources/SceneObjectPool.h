#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/helpers/IResetable.h"
#include "engine/core/Core.h"

/// A pool of one template's objects that grows on demand up to an optional maximum. The source object
/// is pooled too and is the clone source; objects reset themselves when recycled; the first free one
/// is handed out first. T is a component that implements `IResetable`.
template <class T>
class SceneObjectPool {
public:
    SceneObjectPool(T* source, int initialPoolSize, std::optional<int> maxPoolSize = std::nullopt)
        : sourceObject(source), maxPoolSize(maxPoolSize) {
        if (!source) {
            engine::Log::Error("SceneObjectPool: no source object");
            return;
        }
        poolParent = source->transform()->parent();
        source->Reset();
        free.push_back(source);
        if (maxPoolSize && *maxPoolSize < initialPoolSize) {
            engine::Log::Warning(
                "You've specified a larger initial pool size than that the max size of the pool. Objects "
                "will only "
                "be created up to the pool size.");
            initialPoolSize = *maxPoolSize;
        }
        for (int i = 1; i < initialPoolSize; ++i)
            CreateNewPooledObject();
    }
    virtual ~SceneObjectPool() = default;
    SceneObjectPool(const SceneObjectPool&) = delete;
    SceneObjectPool& operator=(const SceneObjectPool&) = delete;

    int PoolSize() const { return static_cast<int>(used.size() + free.size()); }
    bool IsFull() const { return maxPoolSize && PoolSize() >= *maxPoolSize; }

    /// A free object (made when allowed and none is free), or null with a warning when the pool is full.
    T* GetFree() {
        prune_destroyed();
        if (free.empty()) {
            if (IsFull() || !sourceObject) {
                engine::Log::Warning("Object pool is full for object " + source_name());
                return nullptr;
            }
            CreateNewPooledObject();
            if (free.empty())
                return nullptr;
        }
        T* object = free.front().get();
        free.erase(free.begin());
        used.push_back(object);
        return object;
    }

    /// Takes an object back (reset, under the pool's parent, first in line) and clears the reference.
    void Recycle(T*& object) {
        if (!object)
            return;
        auto it = std::find(used.begin(), used.end(), engine::Handle<T>(object));
        if (it == used.end()) {
            engine::Log::Info(object->object_name());
            engine::Log::Error("Attempting to recycle an object into a pool it's not being used by.");
            return;
        }
        // Moved to `free` before the re-parent and reset: their hooks (a disable under a hidden parent)
        // may recycle this object again or touch the lists, which must not be mid-update then.
        used.erase(it);
        free.insert(free.begin(), engine::Handle<T>(object));
        const engine::Handle<T> recycled(object);
        object = nullptr;
        reparent(recycled.get());
        if (T* alive = recycled.get())
            alive->Reset();
    }

    void RecycleAll() {
        std::vector<engine::Handle<T>> returning = std::move(used);
        used.clear();
        for (size_t i = returning.size(); i-- > 0;) {
            if (T* object = returning[i].get()) {
                free.push_back(object);
                reparent(object);
                if (T* alive = returning[i].get())
                    alive->Reset();
            }
        }
    }

    /// Destroys every pooled object except the source, resets the source and forgets it.
    virtual void Dispose() {
        T* source = sourceObject.get();
        for (auto* list : {&used, &free})
            for (size_t i = list->size(); i-- > 0;)
                if (T* object = (*list)[i].get(); object && object != source)
                    engine::Object::Destroy(object->gameObject());
        used.clear();
        free.clear();
        if (source)
            source->Reset();
        sourceObject.reset();
        poolParent.reset();
    }

    /// Clones the source into `free`, named "<source> <n>", parked 1000 units above the parent.
    void CreateNewPooledObject() {
        T* source = sourceObject.get();
        engine::Scene* scene = source ? source->gameObject()->scene() : nullptr;
        if (!scene)
            return;
        const int number = PoolSize();
        T* clone = scene->Instantiate(source, poolParent.get());
        if (!clone)
            return;
        clone->Reset();
        clone->transform()->SetParent(poolParent.get(), true);
        clone->transform()->set_localPosition(engine::Vector3{0, 1000, 0});
        clone->transform()->set_localScale(engine::Vector3{1, 1, 1});
        clone->transform()->set_localRotation(engine::Quaternion::identity());
        clone->gameObject()->set_name(source->object_name() + " " + std::to_string(number));
        free.push_back(clone);
    }

private:
    void reparent(T* object) {
        if (object->transform()->parent() != poolParent.get())
            object->transform()->SetParent(poolParent.get(), true);
    }
    void prune_destroyed() {
        std::erase_if(free, [](const engine::Handle<T>& h) { return !h; });
    }
    std::string source_name() const {
        return sourceObject ? sourceObject->object_name() : std::string("<none>");
    }

    engine::Handle<T> sourceObject;
    engine::Handle<engine::Transform> poolParent;
    std::optional<int> maxPoolSize;
    std::vector<engine::Handle<T>> used;
    std::vector<engine::Handle<T>> free;
};
