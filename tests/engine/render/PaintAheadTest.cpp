#include "engine/render/PaintAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include "engine/render/Texture.h"

namespace engine {
namespace {

std::vector<uint8_t> Solid(uint8_t value) {
    return std::vector<uint8_t>(2 * 2 * 4, value);
}

/// Installs a pool for the test and removes it again.
struct InstalledPool {
    explicit InstalledPool(int threads) : pool(std::make_unique<PaintAheadPool>(threads)) {
        PaintAheadPool::Install(pool.get());
    }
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
    EXPECT_EQ(paints.load(), 12);
}

TEST(PaintAheadTest, OnlyPicturesMadeForItArePaintedAhead) {
    InstalledPool installed(1);
    std::atomic<bool> painted_elsewhere{false};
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
    EXPECT_TRUE(texture->SetPixels(Solid(2)));
    gate.set_value();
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
    while (!first_started)
        std::this_thread::yield();
    second->PaintAhead();   // queued behind the first
    dropped->PaintAhead();  // queued, then released before its turn
    dropped.reset();
    std::thread stopper([&] { installed.reset(); });
    gate.set_value();
    stopper.join();
    EXPECT_EQ(PaintAheadPool::Installed(), nullptr);
    EXPECT_EQ(first->pixels(), Solid(5));
    EXPECT_EQ(second->pixels(), Solid(6));
}

}  // namespace
}  // namespace engine
