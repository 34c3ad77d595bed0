#include "content/machine/TolvaneLayouts.h"

#include <iterator>

namespace content {
namespace {

/// One coin of a board layout as it rests on the field: its group, whether it keeps the box collider,
/// its world position and Euler angles (degrees).
struct RestingCoin {
    const char* group;
    bool box_collider;
    engine::Vector3 position;
    engine::Vector3 rotation;
};

// The boards are a field the running machine built: taken at a plow's back end after several minutes
// of play, the coins that the idle plow still pushed off removed, so the pile rests as it lies and the
// first pushes carry it over the edge (see docs/architecture/machine-content.md).

/// Every starting board: 111 coins, a pile two to four coins deep from the plow's face to the
/// front edge.
constexpr RestingCoin kBasicBoard[] = {
    {"Basic", false, {-0.7792f, 0.0297f, -2.0259f}, {359.75f, 1.98f, 0.13f}},
    {"Basic", true, {0.8407f, 0.0298f, -1.9950f}, {359.85f, 170.86f, 359.88f}},
    {"Basic", true, {-0.9030f, 0.2005f, -1.6136f}, {344.73f, 230.04f, 357.82f}},
    {"Basic", true, {0.8224f, 0.1775f, -1.3315f}, {0.03f, 86.93f, 261.47f}},
    {"Basic", true, {0.8536f, 0.2088f, -1.5969f}, {0.24f, 350.55f, 179.95f}},
    {"Basic", false, {-0.7485f, 0.2049f, -1.2339f}, {0.94f, 346.54f, 180.80f}},
    {"Basic", false, {0.8917f, 0.1494f, -1.6787f}, {0.07f, 323.00f, 180.00f}},
    {"Basic", false, {-0.7187f, 0.1481f, -1.2881f}, {359.92f, 172.21f, 180.15f}},
    {"Basic", true, {0.7816f, 0.3239f, -0.8647f}, {358.35f, 359.87f, 179.66f}},
    {"Basic", true, {0.4358f, 0.3180f, -1.1802f}, {356.64f, 351.63f, 178.50f}},
    {"Basic", true, {0.8088f, 0.3081f, -1.1514f}, {37.66f, 177.22f, 180.86f}},
    {"Basic", true, {-0.6479f, 0.1876f, -1.8879f}, {13.08f, 327.37f, 180.10f}},
    {"Basic", false, {0.8516f, 0.0892f, -1.5267f}, {360.00f, 35.85f, 0.07f}},
    {"Basic", false, {-0.6219f, 0.0294f, -1.6658f}, {359.98f, 213.58f, 179.69f}},
    {"Basic", true, {0.4663f, 0.0299f, -2.0379f}, {359.92f, 0.25f, 0.08f}},
    {"Basic", true, {0.7713f, 0.2589f, -0.9202f}, {359.85f, 81.08f, 0.31f}},
    {"Basic", false, {-0.5250f, 0.2370f, -1.7042f}, {328.54f, 148.83f, 83.25f}},
    {"Basic", false, {-0.7579f, 0.2640f, -1.2068f}, {0.93f, 334.33f, 180.36f}},
    {"Basic", true, {0.5420f, 0.2090f, -1.9766f}, {11.96f, 93.97f, 325.71f}},
    {"Basic", false, {0.8420f, 0.0299f, -1.5221f}, {359.97f, 265.11f, 359.97f}},
    {"Basic", true, {0.7995f, 0.2006f, -1.0233f}, {359.37f, 174.05f, 359.33f}},
    {"Basic", true, {-0.6665f, 0.2456f, -1.8833f}, {346.83f, 141.81f, 1.08f}},
    {"Basic", true, {0.0982f, 0.0294f, -2.0420f}, {359.69f, 6.56f, 0.21f}},
    {"Basic", false, {-0.7605f, 0.3227f, -1.1413f}, {1.09f, 308.76f, 0.46f}},
    {"Basic", true, {0.2966f, 0.2257f, -1.5256f}, {0.27f, 168.45f, 0.31f}},
    {"Basic", true, {-0.9695f, 0.2334f, -1.2397f}, {0.18f, 180.08f, 89.92f}},
    {"Basic", true, {0.7234f, 0.2672f, -0.5705f}, {359.96f, 260.54f, 359.82f}},
    {"Basic", true, {0.8173f, 0.3745f, -1.1621f}, {0.65f, 86.70f, 322.01f}},
    {"Basic", false, {0.3328f, 0.2676f, -0.8826f}, {0.17f, 34.94f, 359.50f}},
    {"Basic", true, {0.0763f, 0.0887f, -1.6577f}, {359.64f, 9.83f, 359.69f}},
    {"Basic", false, {-0.7636f, 0.3825f, -1.1319f}, {359.20f, 154.47f, 179.08f}},
    {"Basic", true, {0.8090f, 0.1433f, -1.1112f}, {0.45f, 356.75f, 180.61f}},
    {"Basic", true, {-0.7973f, 0.0884f, -1.5377f}, {359.81f, 116.50f, 359.92f}},
    {"Basic", true, {-0.2582f, 0.0291f, -1.7023f}, {0.03f, 355.31f, 359.72f}},
    {"Basic", true, {0.7583f, 0.1480f, -0.6763f}, {359.86f, 174.02f, 0.09f}},
    {"Basic", true, {0.9665f, 0.2925f, -0.5139f}, {270.96f, 357.39f, 92.84f}},
    {"Basic", true, {-0.2760f, 0.2351f, -1.6381f}, {287.09f, 181.77f, 0.68f}},
    {"Basic", true, {0.0121f, 0.3094f, -1.2361f}, {4.33f, 332.15f, 358.41f}},
    {"Basic", false, {0.4791f, 0.1466f, -1.7000f}, {0.47f, 63.04f, 180.35f}},
    {"Basic", true, {0.8112f, 0.0295f, -0.3807f}, {359.79f, 86.85f, 359.94f}},
    {"Basic", true, {-0.3354f, 0.2354f, -1.5108f}, {0.33f, 272.59f, 286.90f}},
    {"Basic", true, {0.4976f, 0.0877f, -1.6778f}, {0.02f, 356.95f, 180.05f}},
    {"Basic", true, {-0.8205f, 0.2583f, -0.8324f}, {42.18f, 181.29f, 0.00f}},
    {"Basic", true, {0.1360f, 0.1462f, -1.7770f}, {359.74f, 348.19f, 359.56f}},
    {"Basic", true, {0.0646f, 0.1480f, -1.4319f}, {359.50f, 257.67f, 180.25f}},
    {"Basic", true, {-0.3680f, 0.2352f, -1.3840f}, {359.94f, 92.61f, 253.10f}},
    {"Basic", true, {-0.3497f, 0.2353f, -1.4477f}, {359.86f, 92.62f, 253.14f}},
    {"Basic", true, {0.7293f, 0.2076f, -0.5695f}, {0.14f, 81.96f, 0.14f}},
    {"Basic", true, {-0.8132f, 0.2594f, -0.9194f}, {0.50f, 91.91f, 137.48f}},
    {"Basic", true, {0.8050f, 0.0854f, -0.4075f}, {0.02f, 266.40f, 359.34f}},
    {"Basic", true, {0.8187f, 0.0270f, -1.0873f}, {359.63f, 357.25f, 0.05f}},
    {"Basic", true, {0.1256f, 0.0283f, -1.6738f}, {0.13f, 183.79f, 359.88f}},
    {"Basic", true, {0.4000f, 0.2076f, -0.8935f}, {359.95f, 172.52f, 0.53f}},
    {"Basic", false, {-0.1145f, 0.0294f, -1.3339f}, {359.68f, 128.83f, 0.05f}},
    {"Basic", true, {-0.8244f, 0.1491f, -0.6995f}, {359.56f, 90.24f, 359.52f}},
    {"Basic", true, {-0.8094f, 0.2693f, -0.6398f}, {339.15f, 0.34f, 180.68f}},
    {"Basic", true, {0.4825f, 0.0284f, -1.6612f}, {0.03f, 273.67f, 359.58f}},
    {"Basic", true, {-0.8202f, 0.2549f, -0.4635f}, {0.43f, 271.42f, 195.30f}},
    {"Basic", true, {0.8167f, 0.0887f, -0.7588f}, {0.11f, 267.01f, 359.80f}},
    {"Basic", false, {-0.8227f, 0.1704f, -0.2486f}, {347.21f, 166.53f, 178.51f}},
    {"Basic", true, {-0.4031f, 0.0291f, -0.9779f}, {359.68f, 4.33f, 180.01f}},
    {"Basic", true, {0.8165f, 0.0841f, -1.1086f}, {359.43f, 87.42f, 0.58f}},
    {"Basic", false, {-0.7428f, 0.0880f, -1.1734f}, {0.07f, 47.82f, 179.89f}},
    {"Basic", true, {0.0941f, 0.0291f, -1.0136f}, {359.68f, 9.85f, 0.04f}},
    {"Basic", true, {0.4240f, 0.0293f, -1.3043f}, {0.03f, 273.29f, 359.75f}},
    {"Basic", true, {0.4668f, 0.0873f, -1.3274f}, {359.85f, 267.34f, 0.20f}},
    {"Basic", true, {-0.3523f, 0.2352f, -1.3219f}, {0.01f, 92.61f, 253.09f}},
    {"Basic", true, {0.8170f, 0.0299f, -0.7346f}, {0.01f, 177.81f, 179.97f}},
    {"Basic", true, {0.3980f, 0.1482f, -0.9243f}, {359.88f, 350.05f, 359.46f}},
    {"Basic", true, {-0.8161f, 0.0290f, -1.2873f}, {359.83f, 3.90f, 180.27f}},
    {"Basic", true, {0.4458f, 0.1469f, -1.3217f}, {0.34f, 174.99f, 180.10f}},
    {"Basic", true, {-0.4674f, 0.0289f, -1.3253f}, {0.10f, 93.81f, 359.86f}},
    {"Basic", true, {-0.8049f, 0.0897f, -0.7930f}, {360.00f, 90.29f, 359.55f}},
    {"Basic", true, {-0.3830f, 0.0896f, -0.9967f}, {359.94f, 2.49f, 0.12f}},
    {"Basic", true, {0.0500f, 0.1485f, -1.0693f}, {360.00f, 257.11f, 180.00f}},
    {"Basic", true, {-0.3360f, 0.1497f, -0.9470f}, {0.05f, 183.53f, 179.90f}},
    {"Basic", true, {-0.4499f, 0.1028f, -0.5715f}, {359.24f, 180.89f, 355.96f}},
    {"Basic", true, {-0.8195f, 0.1211f, -0.3038f}, {355.97f, 87.90f, 12.20f}},
    {"Basic", true, {-0.8189f, 0.2027f, -0.1110f}, {12.17f, 358.58f, 4.14f}},
    {"Basic", true, {0.0286f, 0.0893f, -1.0449f}, {0.26f, 168.39f, 180.01f}},
    {"Basic", true, {-0.2291f, 0.2485f, -0.8602f}, {350.59f, 201.79f, 348.84f}},
    {"Basic", true, {0.4102f, 0.0290f, -0.6004f}, {0.00f, 175.58f, 359.62f}},
    {"Basic", true, {0.7917f, 0.1213f, -0.1888f}, {359.70f, 265.31f, 146.93f}},
    {"Basic", true, {0.3972f, 0.1480f, -0.4036f}, {359.87f, 336.13f, 180.27f}},
    {"Basic", true, {0.4200f, 0.0880f, -0.4787f}, {359.83f, 84.52f, 359.85f}},
    {"Basic", true, {-0.8061f, 0.0290f, -0.9309f}, {0.10f, 95.57f, 359.65f}},
    {"Basic", true, {0.4140f, 0.0888f, -0.9303f}, {359.64f, 264.95f, 0.06f}},
    {"Basic", true, {-0.2196f, 0.0681f, -0.6408f}, {12.18f, 274.67f, 0.53f}},
    {"Basic", true, {-0.5731f, 0.0299f, -0.6014f}, {0.27f, 6.19f, 359.97f}},
    {"Basic", true, {-0.8113f, 0.0728f, -0.3553f}, {355.60f, 89.42f, 10.24f}},
    {"Basic", true, {-0.4174f, 0.0292f, -0.2557f}, {0.01f, 3.07f, 180.26f}},
    {"Basic", false, {0.4601f, 0.0299f, -0.9520f}, {0.05f, 249.90f, 359.95f}},
    {"Basic", false, {0.1298f, 0.2347f, -0.6772f}, {23.37f, 21.18f, 270.55f}},
    {"Basic", true, {-0.4228f, 0.1791f, -0.3894f}, {359.73f, 84.12f, 212.79f}},
    {"Basic", true, {0.7001f, 0.1420f, 0.0015f}, {351.63f, 248.34f, 148.17f}},
    {"Basic", true, {0.7122f, 0.1190f, -0.0820f}, {326.64f, 176.11f, 179.17f}},
    {"Basic", false, {-0.0791f, 0.1567f, -0.4570f}, {336.66f, 170.90f, 181.08f}},
    {"Basic", true, {0.7815f, 0.0299f, 0.4080f}, {0.01f, 175.05f, 179.99f}},
    {"Basic", true, {0.2524f, 0.0299f, 0.2219f}, {0.02f, 313.13f, 179.99f}},
    {"Basic", true, {-0.4015f, 0.1032f, -0.0048f}, {360.00f, 84.57f, 205.81f}},
    {"Basic", true, {-0.8130f, 0.0299f, 0.2032f}, {0.00f, 1.03f, 359.98f}},
    {"Basic", false, {0.5328f, 0.1750f, 0.1449f}, {71.62f, 248.08f, 270.06f}},
    {"Basic", false, {-0.0497f, 0.0954f, -0.0056f}, {356.71f, 255.80f, 157.43f}},
    {"Basic", true, {0.2980f, 0.1881f, -0.1849f}, {0.06f, 67.19f, 37.15f}},
    {"Basic", true, {0.2929f, 0.0293f, -0.2462f}, {359.76f, 178.36f, 0.02f}},
    {"Basic", true, {-0.7679f, 0.0920f, 0.0493f}, {0.17f, 269.02f, 8.02f}},
    {"Basic", false, {-0.4964f, 0.0296f, 0.6306f}, {359.63f, 200.99f, 0.21f}},
    {"Basic", true, {-0.1636f, 0.0299f, 0.3660f}, {0.02f, 272.59f, 0.05f}},
    {"Basic", false, {-0.0649f, 0.0297f, -0.2762f}, {359.97f, 271.50f, 179.99f}},
    {"Basic", true, {-0.4329f, 0.1791f, -0.2793f}, {32.80f, 354.19f, 180.31f}},
    {"Basic", true, {-0.6534f, 0.1428f, -1.9762f}, {355.42f, 76.21f, 14.30f}},
};

/// Variable set 0: five coins on top of the pile's front half, one of them silver, near enough to the
/// edge that the first pushes bring it home.
constexpr RestingCoin kVariableSet0[] = {
    {"Basic", true, {0.4600f, 0.3699f, -1.3204f}, {358.17f, 265.71f, 183.15f}},
    {"Silver", false, {0.1664f, 0.3063f, -1.5603f}, {0.03f, 41.25f, 359.60f}},
    {"Basic", true, {-0.6884f, 0.3026f, -1.8762f}, {346.78f, 136.47f, 182.17f}},
    {"Basic", true, {-0.3733f, 0.2361f, -1.2457f}, {0.10f, 93.52f, 76.51f}},
    {"Basic", true, {-0.3275f, 0.2354f, -1.5733f}, {287.04f, 181.21f, 1.14f}},
};

/// Variable set 1: four coins on top of the pile's back half.
constexpr RestingCoin kVariableSet1[] = {
    {"Basic", true, {0.0210f, 0.3577f, -1.0277f}, {5.93f, 353.34f, 176.67f}},
    {"Basic", true, {-0.4095f, 0.2412f, -0.7103f}, {357.91f, 43.07f, 29.37f}},
    {"Basic", true, {0.0781f, 0.2342f, -0.6443f}, {89.43f, 111.09f, 0.00f}},
    {"Basic", true, {-0.0781f, 0.1579f, -0.3064f}, {0.09f, 84.30f, 203.90f}},
};

template <size_t N>
std::vector<ItemCollectableSaveData> Snapshots(const RestingCoin (&coins)[N]) {
    std::vector<ItemCollectableSaveData> out;
    out.reserve(N);
    for (const RestingCoin& coin : coins)
        // "Box" is the basic coin restored with its box collider.
        out.emplace_back("Coin", coin.group, coin.box_collider ? "Box" : "", coin.position, coin.rotation);
    return out;
}

}  // namespace

std::vector<ItemCollectableSaveData> TolvaneBasicLayout() {
    return Snapshots(kBasicBoard);
}

std::vector<ItemCollectableSaveDataCollection> TolvaneVariableLayouts() {
    std::vector<ItemCollectableSaveDataCollection> sets(2);
    sets[0].m_collectable_save_data = Snapshots(kVariableSet0);
    sets[1].m_collectable_save_data = Snapshots(kVariableSet1);
    return sets;
}

}  // namespace content
