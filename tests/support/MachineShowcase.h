/*
 * Builds a still scene in one call to `Build`, which needs only a scene and leaves the results in
 * public members. Camera and lights come first, then the cabinet and plow, then one dressed
 * template per coin look, and last the coins, cloned from those templates. A seeded generator
 * decides which grid spots are filled and how each coin lies. Coins get no physics body here:
 * their resting heights are computed.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/looks/CabinetDressing.h"
#include "content/looks/CabinetGeometry.h"
#include "content/looks/CoinDressing.h"
#include "content/looks/MachineView.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

/// The dressed machine with a field of coins at rest, without the game: what the look tests and the
/// render benchmark draw. Coins lie in loose layers in front of the plow and on its top, mostly gold,
/// one in six silver, one in ten of a special kind; the layout comes from a seed.
struct MachineShowcase {
    engine::Camera* camera = nullptr;
    engine::GameObject* machine = nullptr;
    engine::GameObject* plow = nullptr;
    content::looks::CabinetLook cabinet;
    std::vector<engine::GameObject*> coins;

    // `coin_count` is an upper limit, and zero or less places no coins. Call it once per showcase,
    // since `coins` is appended to and not cleared first.
    void Build(engine::Scene& scene, int coin_count, uint32_t seed = 7) {
        namespace g = content::looks::geometry;
        using content::looks::CoinLook;
        engine::GameObject* camera_object = scene.CreateGameObject("Main Camera");
        camera_object->set_tag("MainCamera");
        camera = camera_object->AddComponent<engine::Camera>();
        camera->cullingMask = ~(1u << 5);
        content::looks::SetUpMainCamera(camera);
        content::looks::SetUpLights(scene);

        machine = scene.CreateGameObject("Tolvane");
        plow = machine->CreateChild("Plow");
        plow->transform()->set_localPosition({0, 0, (g::kPlowExtendedZ + g::kPlowRetractedZ) * 0.5f});
        auto* box = plow->AddComponent<engine::BoxCollider>();
        box->set_size({g::kPlowWidth, g::kPlowHeight, g::kPlowDepth});
        // Raised by half its height, the box stands on the plow's origin instead of being centred
        // on it.
        box->set_center({0, g::kPlowHeight * 0.5f, 0});
        cabinet = content::looks::DressCabinet(machine);
        content::looks::DressPlow(plow);

        engine::GameObject* templates = scene.CreateGameObject("Coin templates");
        templates->SetActive(false);
        std::vector<engine::GameObject*> looks;
        for (int i = 0; i < content::looks::kCoinLookCount; ++i) {
            engine::GameObject* t =
                templates->CreateChild(content::looks::CoinLookName(static_cast<CoinLook>(i)));
            content::looks::DressCoin(t, static_cast<CoinLook>(i));
            looks.push_back(t);
        }
        engine::GameObject* field = scene.CreateGameObject("Field");
        // The added 1 gives seed 0 a non-zero state; from zero, the xorshift steps below would
        // return zero forever.
        uint32_t state = seed * 2654435761u + 1u;
        auto next = [&state] {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            return static_cast<float>(state & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
        };
        const float pitch = g::kCoinDiameter * 1.02f;
        const float plow_front = g::kPlowExtendedZ - g::kPlowDepth * 0.5f + 0.25f;
        int placed = 0;
        // Each layer goes over the whole grid again. The cap of 40 ends the loop when random gaps
        // leave too few coins to reach the count.
        for (int layer = 0; placed < coin_count && layer < 40; ++layer) {
            for (float z = g::kFrontEdgeZ + 0.25f; z < g::kScraperFrontZ - 0.15f && placed < coin_count;
                 z += pitch * 0.87f) {
                const bool on_plow = z > plow_front;
                const float keep = layer == 0 ? 0.85f : (layer == 1 ? 0.45f : 0.3f);
                // The sideways shift follows the parity of z in tenths, not the row number: z =
                // 0.37 gives 3 and half a pitch right, z = -0.37 gives -3 and half a pitch left.
                for (float x = -g::kBoardHalfWidth + 0.2f + (static_cast<int>(z * 10) % 2) * pitch * 0.5f;
                     x < g::kBoardHalfWidth - 0.18f && placed < coin_count; x += pitch) {
                    if (next() > keep)
                        continue;
                    const float r = next();
                    // Coins 9, 19, 29 and so on cycle through the looks from index 3 up, so there
                    // must be more than three looks. The others are 1 or 0 by chance; 2 is not
                    // picked.
                    const int look = placed % 10 == 9
                                         ? 3 + (placed / 10) % (content::looks::kCoinLookCount - 3)
                                         : (r < 0.17f ? 1 : 0);
                    const float base = on_plow ? g::kPlowTopY : g::kBoardTopY;
                    // Centre height: half a thickness above the surface in layer 0, one and a half
                    // in layer 1, plus a 0.002 gap.
                    const float y = base + g::kCoinThickness * (0.5f + static_cast<float>(layer)) + 0.002f;
                    const engine::Vector3 at{x + (next() - 0.5f) * 0.05f, y, z + (next() - 0.5f) * 0.05f};
                    // Tilt stays within 2 degrees in the bottom layer and 7 above it; the spin
                    // about y is free.
                    const engine::Quaternion turn = engine::Quaternion::Euler(
                        (next() - 0.5f) * (layer > 0 ? 14.0f : 4.0f), next() * 360.0f,
                        (next() - 0.5f) * (layer > 0 ? 14.0f : 4.0f));
                    engine::GameObject* coin =
                        scene.Instantiate(looks[static_cast<size_t>(look)], at, turn, field->transform());
                    coin->SetActive(true);
                    coins.push_back(coin);
                    ++placed;
                }
            }
        }
    }
};
