#pragma once
#include <cstddef>

namespace engine {

/// The memory of scene objects, their components, their liveness records and their component lists.
///
/// Blocks are cut one after the other from large chunks, so the blocks of one object (made together)
/// sit together: destroying or switching off an object touches a few neighbouring cache lines instead
/// of blocks scattered over the heap. A freed block goes on the free list of its size class and is
/// handed out again as is; nothing is merged. When the last block is freed the chunks are given back.
///
/// Main thread only: objects are made, destroyed and their handles dropped on the main thread (debug
/// builds check it). Under AddressSanitizer a freed block is poisoned and held back for a while before
/// it is reused, so a use after free is still reported; the arena keeps its chunks only under disguised
/// pointers, so the leak checker sees a chunk whose objects nobody points to any more as leaked.
class ObjectArena {
public:
    /// Blocks larger than this come from the ordinary heap.
    static constexpr std::size_t kLargestBlock = 2048;
    static constexpr std::size_t kChunkBytes = 256 * 1024;

    static void* Allocate(std::size_t size);
    /// `size` is the size the block was allocated with.
    static void Free(void* block, std::size_t size) noexcept;

    /// Blocks handed out and not freed yet (those from the ordinary heap not counted).
    static std::size_t live_blocks();
    /// Chunks held now.
    static std::size_t chunk_count();
    /// The size a request of `size` bytes is rounded up to (its size class).
    static std::size_t BlockSize(std::size_t size);
};

/// Standard allocator over the arena: the liveness records and component lists of objects, and the
/// short-lived handle snapshots a switch takes.
template <class T>
struct ArenaAllocator {
    static_assert(alignof(T) <= 16, "arena blocks are 16-byte aligned");
    using value_type = T;
    ArenaAllocator() = default;
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(ObjectArena::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ObjectArena::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const ArenaAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
