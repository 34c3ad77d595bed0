#pragma once
#include <memory>

/// One lazily created plain object per type T, kept until `Destroy`.
template <class T>
class MSingletonNormal {
public:
    static T* Instance() {
        if (!s_instance)
            Create();
        return s_instance.get();
    }
    static void Create() { s_instance.reset(new T()); }
    static void Destroy() { s_instance.reset(); }

private:
    static inline std::unique_ptr<T> s_instance;
};
