/*
 * Tests textures whose pixels come from a painter function, run either by a pool's worker thread
 * after PaintAhead or by the first read of pixels(). Promises used as gates hold a painter
 * mid-run, so that replacing the pixels or stopping the pool happens at a known moment. The last
 * tests cover writing single rows and the version numbers that tell a copy which rows to refresh.
 */
#include "engine/render/PaintAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// Four bytes for each pixel of a 2 x 2 picture, 16 in all, each set to the same value.
std::vector<uint8_t> Solid(uint8_t value) {
    return std::vector<uint8_t>(2 * 2 * 4, value);
}

/// Installs a pool for the test and removes it again.
struct InstalledPool {
    // Install gets a raw pointer; ownership stays here, so the pool lasts as long as this object.
    explicit InstalledPool(int threads) : pool(std::make_unique<PaintAheadPool>(threads)) {
        PaintAheadPool::Install(pool.get());
    }
    // Nothing is uninstalled by hand: the pool's own destruction has to clear Installed(), which
    // the queue test below checks.
    ~InstalledPool() { pool.reset(); }
    std::unique_ptr<PaintAheadPool> pool;
};

TEST(PaintAheadTest, WithoutAPoolThePictureIsPaintedAtItsFirstRead) {
    int paints = 0;
    auto texture = Texture::CreatePaintedAhead(2, 2, [&] {
        ++paints;
        return Solid(9);
    });
    texture->PaintAhead();
    EXPECT_FALSE(texture->painted());
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(texture->pixels(), Solid(9));
    EXPECT_TRUE(texture->painted());
    EXPECT_EQ(paints, 1);
}

TEST(PaintAheadTest, APoolPaintsEachPictureOnceAndTheReadTakesIt) {
    InstalledPool installed(3);
    // Atomic because three workers may run painters at the same time.
    std::atomic<int> paints{0};
    std::vector<std::shared_ptr<Texture>> textures;
    for (uint8_t i = 0; i < 12; ++i)
        textures.push_back(Texture::CreatePaintedAhead(2, 2, [&paints, i] {
            ++paints;
            return Solid(i);
        }));
    for (const auto& t : textures)
        t->PaintAhead();
    for (const auto& t : textures)
        t->PaintAhead();  // a second call while painting or painted changes nothing
    for (size_t i = 0; i < textures.size(); ++i)
        EXPECT_EQ(textures[i]->pixels(), Solid(static_cast<uint8_t>(i)));
    // Counted after two requests and a read for each texture, so none of these may cause a second
    // painting.
    EXPECT_EQ(paints.load(), 12);
}

TEST(PaintAheadTest, OnlyPicturesMadeForItArePaintedAhead) {
    InstalledPool installed(1);
    std::atomic<bool> painted_elsewhere{false};
    // The painter compares its own thread with this one, which shows whether a worker ran it.
    const auto reader = std::this_thread::get_id();
    auto texture = Texture::CreatePainted(2, 2, [&] {
        painted_elsewhere = std::this_thread::get_id() != reader;
        return Solid(3);
    });
    texture->PaintAhead();
    EXPECT_FALSE(texture->painted());
    EXPECT_EQ(texture->pixels(), Solid(3));
    EXPECT_FALSE(painted_elsewhere.load());
}

TEST(PaintAheadTest, APaintersErrorReachesTheReader) {
    InstalledPool installed(1);
    auto texture = Texture::CreatePaintedAhead(
        2, 2, []() -> std::vector<uint8_t> { throw std::runtime_error("no paint"); });
    texture->PaintAhead();
    // The error surfaces at the read, whichever thread ran the painter; an exception leaving a
    // worker's thread function would end the whole process.
    EXPECT_THROW(texture->pixels(), std::runtime_error);
}

TEST(PaintAheadTest, NewPixelsReplaceAPaintingStillUnderWay) {
    InstalledPool installed(1);
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    auto texture = Texture::CreatePaintedAhead(2, 2, [open] {
        open.wait();
        return Solid(1);
    });
    texture->PaintAhead();
    // The gate is still closed, so the painter cannot have finished. SetPixels must not wait for
    // it either, or the gate below would never open.
    EXPECT_TRUE(texture->SetPixels(Solid(2)));
    gate.set_value();
    // The late result, Solid(1), must be dropped and not overwrite the newer pixels.
    EXPECT_EQ(texture->pixels(), Solid(2));
}

TEST(PaintAheadTest, PicturesLeftInTheQueueWhenThePoolStopsPaintAtTheirRead) {
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    std::atomic<bool> first_started{false};
    auto installed = std::make_unique<InstalledPool>(1);
    auto first = Texture::CreatePaintedAhead(2, 2, [&first_started, open] {
        first_started = true;
        open.wait();
        return Solid(5);
    });
    auto second = Texture::CreatePaintedAhead(2, 2, [] { return Solid(6); });
    auto dropped = Texture::CreatePaintedAhead(2, 2, [] { return Solid(7); });
    first->PaintAhead();
    // Once the only worker is inside the first painter it is stuck at the gate, so the next two
    // requests are sure to stay queued.
    while (!first_started)
        std::this_thread::yield();
    second->PaintAhead();   // queued behind the first
    dropped->PaintAhead();  // queued, then released before its turn
    // This was the test's own reference, so the queue has to cope with a texture that its user has
    // let go.
    dropped.reset();
    // Stopping runs on a second thread because it may have to wait for the first painter, which
    // ends only when this thread opens the gate.
    std::thread stopper([&] { installed.reset(); });
    gate.set_value();
    stopper.join();
    EXPECT_EQ(PaintAheadPool::Installed(), nullptr);
    EXPECT_EQ(first->pixels(), Solid(5));
    // The worker may or may not reach this picture before the pool stops; the read gives the same
    // pixels in both cases.
    EXPECT_EQ(second->pixels(), Solid(6));
}

TEST(TextureRowsTest, RowsOutsideThePictureOrOfAPictureNotPaintedYetAreRefused) {
    auto texture = Texture::Create(2, 2, Solid(0));
    struct Case {
        const char* name;
        int first_row;
        size_t bytes;
    };
    // A row is 2 * 4 = 8 bytes, so 4 bytes are half a row, and 16 bytes from row 1 would fill rows
    // 1 and 2 where only 0 and 1 exist.
    for (const Case& c : {Case{"a partial row", 0, 4}, Case{"below the last row", 1, 16},
                          Case{"a negative row", -1, 8}, Case{"nothing", 0, 0}}) {
        EXPECT_FALSE(texture->SetRows(c.first_row, std::vector<uint8_t>(c.bytes, 7))) << c.name;
        EXPECT_EQ(texture->pixels(), Solid(0)) << c.name;
    }
    auto unpainted = Texture::CreatePainted(2, 2, [] { return Solid(3); });
    // Row 0 with 8 bytes would be valid on a painted texture; here it is refused and the painter
    // still supplies the whole picture.
    EXPECT_FALSE(unpainted->SetRows(0, std::vector<uint8_t>(8, 7)));
    EXPECT_EQ(unpainted->pixels(), Solid(3));
}

TEST(TextureRowsTest, ACopyKnowsWhichRowsChangedSinceItsVersion) {
    auto texture = Texture::Create(2, 4, std::vector<uint8_t>(2 * 4 * 4, 0));
    int first = -1, end = -1;
    const uint64_t start = texture->version();
    EXPECT_FALSE(texture->ChangedRowsSince(start, first, end)) << "nothing changed";
    ASSERT_TRUE(texture->SetRows(1, std::vector<uint8_t>(8, 9)));
    const uint64_t after_one = texture->version();
    ASSERT_TRUE(texture->SetRows(3, std::vector<uint8_t>(8, 5)));
    // With 8 bytes to a row, byte 8 starts row 1, byte 24 row 3 and byte 16 the untouched row 2.
    EXPECT_EQ(texture->pixels()[8], 9);
    EXPECT_EQ(texture->pixels()[24], 5);
    EXPECT_EQ(texture->pixels()[16], 0);
    // The answer is one span with an exclusive end. Rows 1 and 3 give 1 to 4, including the
    // unchanged row 2. A copy held since after_one lacks only row 3 but gets the same, wider span.
    for (uint64_t held : {start, after_one}) {
        ASSERT_TRUE(texture->ChangedRowsSince(held, first, end)) << held;
        EXPECT_EQ(first, 1);
        EXPECT_EQ(end, 4);
    }
    EXPECT_FALSE(texture->ChangedRowsSince(texture->version(), first, end)) << "up to date";
    EXPECT_FALSE(texture->ChangedRowsSince(start - 1, first, end)) << "older than the row changes";
    ASSERT_TRUE(texture->SetPixels(std::vector<uint8_t>(2 * 4 * 4, 1)));
    // False stands both for nothing changed and for no usable span, so a caller must compare
    // versions to know whether a full copy is due.
    EXPECT_FALSE(texture->ChangedRowsSince(after_one, first, end)) << "every row changed";
}

}  // namespace
}  // namespace engine
