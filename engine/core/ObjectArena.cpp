#include "engine/core/ObjectArena.h"

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define COINPUSHER_ARENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COINPUSHER_ARENA_ASAN 1
#endif
#endif

#ifdef COINPUSHER_ARENA_ASAN
#include <sanitizer/asan_interface.h>
#define ARENA_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ARENA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ARENA_POISON(p, n) ((void)(p), (void)(n))
#define ARENA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {
namespace {

// Size classes: 16-byte steps up to 512 bytes, then 64-byte steps up to kLargestBlock.
constexpr std::size_t kSmallStep = 16;
constexpr std::size_t kSmallLimit = 512;
constexpr std::size_t kLargeStep = 64;
constexpr std::size_t kSmallClasses = kSmallLimit / kSmallStep;
constexpr std::size_t kClasses = kSmallClasses + (ObjectArena::kLargestBlock - kSmallLimit) / kLargeStep;
static_assert(ObjectArena::kLargestBlock <= ObjectArena::kChunkBytes);

std::size_t ClassOf(std::size_t size) {
    if (size == 0)
        size = 1;
    if (size <= kSmallLimit)
        return (size + kSmallStep - 1) / kSmallStep - 1;
    return kSmallClasses + (size - kSmallLimit + kLargeStep - 1) / kLargeStep - 1;
}

std::size_t SizeOfClass(std::size_t size_class) {
    if (size_class < kSmallClasses)
        return (size_class + 1) * kSmallStep;
    return kSmallLimit + (size_class - kSmallClasses + 1) * kLargeStep;
}

// Addresses are kept inverted, which no pointer scan takes for a pointer, so that only the objects'
// own users keep a chunk reachable for the leak checker.
std::uintptr_t Hide(void* p) {
    return ~reinterpret_cast<std::uintptr_t>(p);
}
char* Reveal(std::uintptr_t hidden) {
    return reinterpret_cast<char*>(~hidden);
}

#ifdef COINPUSHER_ARENA_ASAN
// Freed bytes held back (poisoned) before their blocks are handed out again.
constexpr std::size_t kQuarantineBytes = 4u << 20;
// Every chunk goes back to the heap once the arena is empty: a chunk kept under a hidden pointer
// would read as a leak at exit.
constexpr bool kKeepOneChunk = false;
#else
constexpr bool kKeepOneChunk = true;
#endif

struct ArenaState {
    std::vector<std::uintptr_t> free_blocks[kClasses];
    std::vector<std::uintptr_t> chunks;
    std::uintptr_t bump = Hide(nullptr);  // next free byte of the newest chunk
    std::size_t bump_left = 0;
    std::size_t live = 0;
#ifdef COINPUSHER_ARENA_ASAN
    std::deque<std::pair<std::uintptr_t, std::size_t>> quarantine;  // block, size class
    std::size_t quarantine_bytes = 0;
#endif
#ifndef NDEBUG
    std::thread::id owner;
#endif

    void NewChunk() {
        char* chunk = static_cast<char*>(std::malloc(ObjectArena::kChunkBytes));
        if (!chunk)
            throw std::bad_alloc();
        ARENA_POISON(chunk, ObjectArena::kChunkBytes);
        chunks.push_back(Hide(chunk));
        bump = Hide(chunk);
        bump_left = ObjectArena::kChunkBytes;
    }

    void* Cut(std::size_t size_class) {
        const std::size_t bytes = SizeOfClass(size_class);
        std::vector<std::uintptr_t>& free_list = free_blocks[size_class];
        char* block;
        if (!free_list.empty()) {
            block = Reveal(free_list.back());
            free_list.pop_back();
        } else {
            if (bump_left < bytes)
                NewChunk();
            block = Reveal(bump);
            bump = Hide(block + bytes);
            bump_left -= bytes;
        }
        ARENA_UNPOISON(block, bytes);
        ++live;
        return block;
    }

    void Release(char* block, std::size_t size_class) {
        ARENA_POISON(block, SizeOfClass(size_class));
#ifdef COINPUSHER_ARENA_ASAN
        quarantine.emplace_back(Hide(block), size_class);
        quarantine_bytes += SizeOfClass(size_class);
        while (quarantine_bytes > kQuarantineBytes) {
            auto [held, held_class] = quarantine.front();
            quarantine.pop_front();
            quarantine_bytes -= SizeOfClass(held_class);
            free_blocks[held_class].push_back(held);
        }
#else
        free_blocks[size_class].push_back(Hide(block));
#endif
        if (--live == 0)
            Reset();
    }

    /// Nothing is live: forgets every free block and gives the chunks back.
    void Reset() {
        for (auto& free_list : free_blocks)
            free_list.clear();
#ifdef COINPUSHER_ARENA_ASAN
        quarantine.clear();
        quarantine_bytes = 0;
#endif
        const std::size_t keep = kKeepOneChunk && !chunks.empty() ? 1 : 0;
        for (std::size_t i = keep; i < chunks.size(); ++i)
            std::free(Reveal(chunks[i]));
        chunks.resize(keep);
        if (keep) {
            bump = chunks.front();
            bump_left = ObjectArena::kChunkBytes;
        } else {
            bump = Hide(nullptr);
            bump_left = 0;
        }
#ifndef NDEBUG
        owner = std::thread::id();
#endif
    }

    void CheckThread() {
#ifndef NDEBUG
        if (live == 0)
            owner = std::this_thread::get_id();
        assert(owner == std::this_thread::get_id() && "engine objects are made and freed on the main thread");
#endif
    }
};

ArenaState& State() {
    // Never destroyed: blocks may be freed by static destructors that run after this one would.
    static ArenaState* state = new ArenaState();
    return *state;
}

}  // namespace

void* ObjectArena::Allocate(std::size_t size) {
    if (size > kLargestBlock)
        return ::operator new(size);
    ArenaState& state = State();
    state.CheckThread();
    return state.Cut(ClassOf(size));
}

void ObjectArena::Free(void* block, std::size_t size) noexcept {
    if (!block)
        return;
    if (size > kLargestBlock) {
        // The unsized form: clang does not declare sized global deallocation by default.
        ::operator delete(block);
        return;
    }
    ArenaState& state = State();
    state.CheckThread();
    state.Release(static_cast<char*>(block), ClassOf(size));
}

std::size_t ObjectArena::live_blocks() {
    return State().live;
}

std::size_t ObjectArena::chunk_count() {
    return State().chunks.size();
}

std::size_t ObjectArena::BlockSize(std::size_t size) {
    return size > kLargestBlock ? size : SizeOfClass(ClassOf(size));
}

}  // namespace engine
