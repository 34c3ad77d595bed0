/*
 * Turns fixed tables of resting coins into the save records from which a starting field can be
 * restored. The tables are compile-time constants, one row for each coin, and one template
 * converts whichever table it is given, so the two public functions differ only in which tables
 * they pass and how they wrap the result. One returns the full board, the other the small sets
 * that lie on top of it. No state is shared or cached, so the calls may come in either order and
 * be repeated, each building new vectors. The sets' coordinates assume the board's pile beneath
 * them, so a changed board needs its sets changed with it.
 */
#include "content/machine/TolvaneLayouts.h"

#include <iterator>

namespace content {
namespace {

/// One coin of a board layout as it rests on the field: its group, whether it keeps the box collider,
/// its world position and Euler angles (degrees).
struct RestingCoin {
    // Passed on unchanged as the record's second argument; the tables use "Basic" and "Silver". A
    // plain pointer to a string literal lets the tables be constexpr, and the literal lives as
    // long as the program, so the pointer cannot dangle whatever the record does with it. Nothing
    // checks for null on the way, so each row must name a group. Rows fill these four fields by
    // position, so reordering the fields means reordering the rows.
    const char* group;
    // Does not reach the record as a flag: Snapshots turns it into the record's third argument,
    // "Box" for true. Neighbouring coins in a pile often differ in it, so it has to be kept for
    // each coin and cannot be set once for a table.
    bool box_collider;
    // The coin's centre in metres, not its underside. A coin flat on the board therefore has y
    // near 0.03, half of kCoinThickness, and each flat coin stacked on it adds about 0.06: the
    // board has coins at 0.0298, 0.0894 and 0.1486 for the first three layers. In z the centre
    // stays behind the front edge at -2.4 even where the coin hangs over it: the row at z -2.3778
    // reaches -2.3778 - 0.175 = -2.5528, about 0.15 past the edge.
    engine::Vector3 position;
    // Angles are written from 0 to 360, so 359.58 is a tilt of -0.42 degrees and not a large turn.
    // With x and z both near 0 the coin lies flat, with z near 180 and x near 0 it lies flat but
    // turned over, and with z at 90.00, as in the row at y 0.4655, it stands on its rim. The y
    // angle turns it about the vertical. Position and rotation have the same type, so a row with
    // the two swapped still compiles and puts the coin far off the field.
    engine::Vector3 rotation;
};

// The boards are a field the running machine built: every coin on the board at a plow's back end after
// two minutes of play, left to the idle plow until it pushed none off, each coin where it came to rest.
// So the pile is as full as the idle plow leaves it: it rests as it lies, and from the first drops on
// about one coin goes over the edge for every coin that goes in (see
// docs/architecture/machine-content.md).

/// Every starting board: 148 coins, a pile two to four coins deep from the plow's face to the
/// front edge, its front row hanging over it.
constexpr RestingCoin kBasicBoard[] = {
    {"Basic", false, {-0.4854f, 0.1485f, -1.4954f}, {359.58f, 333.72f, 179.59f}},
    {"Basic", true, {0.1776f, 0.2031f, -2.2050f}, {2.64f, 265.13f, 12.92f}},
    {"Basic", true, {0.9354f, 0.1851f, -1.7335f}, {359.49f, 254.06f, 167.62f}},
    {"Basic", false, {-0.8245f, 0.3102f, -1.3417f}, {1.18f, 167.19f, 359.81f}},
    {"Basic", true, {-0.6570f, 0.3620f, -0.9744f}, {346.82f, 218.31f, 1.40f}},
    {"Basic", true, {-0.5834f, 0.1494f, -2.2127f}, {0.18f, 58.30f, 180.03f}},
    {"Basic", true, {0.9782f, 0.1476f, -2.0164f}, {0.36f, 257.94f, 180.43f}},
    {"Basic", true, {-0.9083f, 0.2084f, -1.7847f}, {359.99f, 192.35f, 359.80f}},
    {"Basic", true, {-0.2118f, 0.1717f, -2.1059f}, {0.76f, 50.59f, 352.71f}},
    {"Basic", true, {-0.8362f, 0.2485f, -1.5284f}, {1.09f, 95.91f, 12.50f}},
    {"Basic", true, {0.0883f, 0.0298f, -2.3204f}, {0.06f, 89.16f, 359.98f}},
    {"Basic", false, {-0.8247f, 0.2553f, -1.1769f}, {1.31f, 232.04f, 182.25f}},
    {"Basic", true, {0.5166f, 0.0880f, -2.0297f}, {0.25f, 271.17f, 0.47f}},
    {"Basic", false, {-0.7888f, 0.3112f, -0.9447f}, {350.21f, 172.45f, 8.96f}},
    {"Basic", true, {-0.3638f, 0.2699f, -1.6788f}, {355.32f, 309.71f, 176.39f}},
    {"Basic", true, {-1.0241f, 0.1488f, -2.1127f}, {359.92f, 97.84f, 0.09f}},
    {"Basic", true, {-0.8250f, 0.2068f, -0.6292f}, {0.17f, 90.02f, 0.12f}},
    {"Basic", true, {-0.8236f, 0.2665f, -0.5932f}, {359.89f, 179.60f, 180.23f}},
    {"Basic", false, {-0.4382f, 0.2171f, -1.8378f}, {359.61f, 1.80f, 354.33f}},
    {"Basic", false, {-0.2099f, 0.0896f, -2.3401f}, {359.94f, 214.74f, 179.81f}},
    {"Basic", true, {0.5798f, 0.1478f, -2.0772f}, {0.33f, 260.33f, 0.44f}},
    {"Basic", true, {0.7927f, 0.3352f, -1.4104f}, {334.41f, 343.86f, 180.00f}},
    {"Basic", true, {-0.3125f, 0.0295f, -2.2727f}, {359.96f, 353.05f, 0.06f}},
    {"Basic", true, {-0.7048f, 0.0298f, -2.3333f}, {0.07f, 358.75f, 0.01f}},
    {"Basic", true, {0.7381f, 0.3613f, -1.1177f}, {3.13f, 80.30f, 349.73f}},
    {"Basic", true, {0.1125f, 0.0291f, -1.9423f}, {359.99f, 87.20f, 359.79f}},
    {"Basic", true, {0.9089f, 0.2182f, -1.6077f}, {1.68f, 264.01f, 167.69f}},
    {"Basic", true, {0.5731f, 0.2258f, -2.0785f}, {6.34f, 159.58f, 179.59f}},
    {"Basic", true, {-0.4764f, 0.2893f, -1.2742f}, {359.60f, 163.82f, 191.14f}},
    {"Basic", false, {0.8222f, 0.2625f, -1.1674f}, {1.30f, 36.18f, 359.96f}},
    {"Basic", false, {-0.6015f, 0.0894f, -2.1320f}, {0.10f, 48.96f, 359.98f}},
    {"Basic", false, {-0.9671f, 0.0891f, -2.1694f}, {359.81f, 151.44f, 359.92f}},
    {"Basic", false, {0.5672f, 0.1972f, -1.7253f}, {357.27f, 217.22f, 12.51f}},
    {"Basic", false, {0.4480f, 0.0299f, -2.3778f}, {0.00f, 146.13f, 0.01f}},
    {"Basic", true, {0.9699f, 0.4655f, -1.1129f}, {359.19f, 179.96f, 90.00f}},
    {"Basic", true, {-0.9817f, 0.0292f, -1.9913f}, {359.93f, 357.69f, 0.16f}},
    {"Basic", true, {0.8250f, 0.2039f, -1.2113f}, {0.57f, 90.04f, 1.09f}},
    {"Basic", true, {-0.2807f, 0.1209f, -1.9893f}, {351.25f, 337.94f, 354.76f}},
    {"Basic", true, {0.1223f, 0.0887f, -1.9690f}, {0.33f, 179.04f, 359.90f}},
    {"Basic", true, {-0.9257f, 0.0890f, -1.8173f}, {359.95f, 278.60f, 0.11f}},
    {"Basic", true, {0.4589f, 0.1061f, -1.6317f}, {347.98f, 275.86f, 3.77f}},
    {"Basic", false, {-0.4768f, 0.2080f, -1.4524f}, {0.19f, 186.27f, 1.02f}},
    {"Basic", true, {-0.0971f, 0.0290f, -1.5753f}, {359.95f, 185.59f, 179.56f}},
    {"Basic", false, {-0.2853f, 0.0675f, -1.9173f}, {0.11f, 35.02f, 349.37f}},
    {"Basic", true, {0.8188f, 0.3199f, -0.7672f}, {359.73f, 178.82f, 2.04f}},
    {"Basic", true, {0.4853f, 0.0292f, -1.9965f}, {359.91f, 93.56f, 0.07f}},
    {"Basic", true, {0.8770f, 0.0298f, -2.0191f}, {359.99f, 1.02f, 0.05f}},
    {"Basic", true, {0.8850f, 0.0884f, -1.9356f}, {0.58f, 181.58f, 359.87f}},
    {"Basic", true, {0.5204f, 0.2688f, -1.7204f}, {9.48f, 157.92f, 8.66f}},
    {"Basic", false, {-0.6144f, 0.0292f, -1.9719f}, {359.93f, 307.02f, 0.04f}},
    {"Basic", true, {0.8244f, 0.2606f, -0.7798f}, {359.57f, 180.13f, 181.87f}},
    {"Basic", true, {0.1065f, 0.1891f, -1.8843f}, {346.26f, 334.08f, 180.23f}},
    {"Basic", true, {-0.9000f, 0.1486f, -1.7678f}, {359.90f, 11.04f, 0.14f}},
    {"Basic", true, {0.0041f, 0.1367f, -1.6212f}, {7.63f, 270.48f, 11.18f}},
    {"Basic", true, {-0.8252f, 0.0282f, -1.2791f}, {0.18f, 0.01f, 0.09f}},
    {"Basic", true, {0.5014f, 0.1541f, -1.6771f}, {6.01f, 176.21f, 11.14f}},
    {"Basic", false, {-0.8281f, 0.1489f, -1.4234f}, {359.78f, 283.63f, 0.24f}},
    {"Basic", true, {-0.1455f, 0.1891f, -1.5936f}, {358.39f, 109.09f, 346.79f}},
    {"Basic", true, {0.8244f, 0.1446f, -1.2541f}, {359.66f, 269.71f, 359.17f}},
    {"Basic", true, {0.4744f, 0.2777f, -1.3470f}, {342.16f, 358.79f, 344.44f}},
    {"Basic", true, {-0.8373f, 0.0292f, -1.6353f}, {359.87f, 268.22f, 0.00f}},
    {"Basic", true, {-0.8088f, 0.0887f, -1.4710f}, {0.26f, 190.32f, 0.16f}},
    {"Basic", true, {-0.4548f, 0.0885f, -1.5402f}, {0.26f, 191.02f, 0.38f}},
    {"Basic", true, {0.4672f, 0.2312f, -1.2948f}, {345.66f, 262.76f, 198.71f}},
    {"Basic", true, {-0.8233f, 0.1418f, -1.0570f}, {0.50f, 89.33f, 0.08f}},
    {"Basic", true, {0.8274f, 0.0292f, -1.6470f}, {0.09f, 358.71f, 359.91f}},
    {"Basic", false, {-0.1187f, 0.0892f, -1.2702f}, {0.35f, 230.52f, 359.84f}},
    {"Basic", true, {0.8240f, 0.2012f, -0.7561f}, {1.77f, 90.06f, 180.58f}},
    {"Basic", false, {-0.4604f, 0.0298f, -1.6469f}, {359.95f, 348.17f, 359.81f}},
    {"Basic", true, {-0.8238f, 0.2052f, -0.9825f}, {0.34f, 90.53f, 358.94f}},
    {"Basic", true, {-0.4532f, 0.0894f, -1.1587f}, {0.17f, 191.92f, 0.01f}},
    {"Basic", true, {-0.4709f, 0.1486f, -1.1449f}, {0.26f, 89.04f, 359.57f}},
    {"Basic", false, {0.1301f, 0.2502f, -1.2844f}, {15.46f, 153.60f, 187.20f}},
    {"Basic", true, {0.8395f, 0.0883f, -1.5641f}, {359.66f, 174.94f, 0.44f}},
    {"Basic", false, {-0.1567f, 0.2226f, -1.1372f}, {3.33f, 302.92f, 3.65f}},
    {"Basic", true, {0.4725f, 0.1762f, -1.2587f}, {344.75f, 265.45f, 18.11f}},
    {"Basic", false, {-0.4751f, 0.0297f, -1.2973f}, {359.97f, 231.53f, 359.99f}},
    {"Basic", true, {0.2265f, 0.0296f, -1.2996f}, {0.02f, 318.31f, 0.12f}},
    {"Basic", false, {0.2213f, 0.1291f, -2.2522f}, {10.57f, 152.23f, 351.71f}},
    {"Basic", true, {-0.1109f, 0.1642f, -1.2668f}, {1.19f, 177.56f, 354.88f}},
    {"Basic", false, {0.3878f, 0.0279f, -1.6252f}, {0.14f, 344.98f, 180.13f}},
    {"Basic", false, {0.8250f, 0.2325f, -0.5329f}, {59.26f, 90.36f, 270.29f}},
    {"Basic", true, {0.8239f, 0.0269f, -1.2947f}, {359.99f, 269.54f, 359.82f}},
    {"Basic", true, {-0.4655f, 0.2255f, -0.8000f}, {348.59f, 92.09f, 344.66f}},
    {"Basic", true, {0.4735f, 0.2074f, -0.6482f}, {359.89f, 180.05f, 180.15f}},
    {"Basic", false, {0.8248f, 0.0868f, -0.2589f}, {359.72f, 199.49f, 180.51f}},
    {"Basic", true, {0.2094f, 0.1296f, -1.0678f}, {4.30f, 123.05f, 349.42f}},
    {"Basic", true, {-0.7927f, 0.0862f, -1.0707f}, {359.75f, 281.96f, 0.53f}},
    {"Basic", true, {0.0718f, 0.2908f, -0.8354f}, {348.03f, 13.22f, 179.84f}},
    {"Basic", true, {-0.8224f, 0.2651f, -0.1777f}, {0.57f, 359.13f, 0.27f}},
    {"Basic", false, {0.8239f, 0.0845f, -1.2048f}, {359.37f, 197.11f, 180.13f}},
    {"Basic", false, {0.2195f, 0.1970f, -1.0355f}, {356.65f, 83.52f, 349.23f}},
    {"Basic", true, {-0.1540f, 0.0295f, -1.1449f}, {0.02f, 144.76f, 359.81f}},
    {"Basic", false, {0.4650f, 0.2685f, -0.7296f}, {0.22f, 58.95f, 0.17f}},
    {"Basic", true, {-0.8188f, 0.1470f, -0.7005f}, {359.80f, 269.55f, 179.87f}},
    {"Basic", false, {0.4748f, 0.0854f, -0.9501f}, {0.93f, 168.27f, 359.19f}},
    {"Basic", false, {-0.4585f, 0.2633f, -0.8963f}, {356.02f, 322.70f, 198.00f}},
    {"Basic", true, {0.8248f, 0.0258f, -0.9437f}, {0.09f, 270.43f, 180.79f}},
    {"Basic", false, {-0.4516f, 0.1678f, -0.7925f}, {17.31f, 243.74f, 8.23f}},
    {"Basic", true, {0.1001f, 0.2267f, -0.4951f}, {7.56f, 75.81f, 333.61f}},
    {"Basic", false, {-0.7938f, 0.0880f, -0.6962f}, {0.27f, 83.11f, 180.66f}},
    {"Basic", false, {0.4785f, 0.0974f, -1.2942f}, {339.12f, 288.88f, 191.13f}},
    {"Basic", false, {-0.4745f, 0.2781f, -0.4562f}, {340.65f, 44.96f, 341.30f}},
    {"Basic", true, {0.2260f, 0.0727f, -0.1991f}, {359.84f, 180.00f, 347.78f}},
    {"Basic", true, {-0.4749f, 0.0282f, -0.2227f}, {359.90f, 89.93f, 180.10f}},
    {"Basic", true, {-0.4749f, 0.1447f, -0.1528f}, {0.49f, 89.81f, 358.80f}},
    {"Basic", false, {0.4748f, 0.1479f, -0.5998f}, {0.36f, 82.61f, 180.11f}},
    {"Basic", true, {0.1480f, 0.0885f, -0.8213f}, {359.63f, 288.91f, 0.51f}},
    {"Basic", true, {-0.8246f, 0.0283f, -0.2248f}, {359.73f, 89.80f, 179.85f}},
    {"Basic", false, {-0.1274f, 0.2252f, -0.4077f}, {3.56f, 232.01f, 197.48f}},
    {"Basic", true, {0.4750f, 0.0282f, -0.9436f}, {0.08f, 0.31f, 0.50f}},
    {"Basic", false, {0.5169f, 0.3064f, -0.3012f}, {351.25f, 187.77f, 50.76f}},
    {"Basic", false, {0.8107f, 0.2632f, -0.2538f}, {1.02f, 67.95f, 359.09f}},
    {"Basic", true, {-0.4726f, 0.0277f, -0.5882f}, {0.09f, 89.43f, 180.62f}},
    {"Basic", false, {-0.8250f, 0.0290f, -0.9287f}, {0.09f, 256.19f, 359.88f}},
    {"Basic", true, {0.7562f, 0.1447f, -0.8371f}, {0.63f, 147.27f, 359.99f}},
    {"Basic", false, {0.4969f, 0.0881f, -0.5963f}, {0.15f, 128.53f, 0.26f}},
    {"Basic", false, {0.1194f, 0.0276f, -0.9247f}, {359.88f, 276.57f, 180.47f}},
    {"Basic", true, {0.8250f, 0.0851f, -0.8525f}, {0.16f, 90.01f, 179.37f}},
    {"Basic", true, {-0.1249f, 0.0291f, -0.2143f}, {0.41f, 89.95f, 0.00f}},
    {"Basic", true, {-0.1223f, 0.1229f, -0.1882f}, {359.97f, 0.07f, 11.01f}},
    {"Basic", true, {-0.8244f, 0.2062f, -0.2174f}, {359.83f, 90.25f, 180.47f}},
    {"Basic", false, {-0.2314f, 0.2013f, -0.1502f}, {1.79f, 153.48f, 180.93f}},
    {"Basic", true, {0.8237f, 0.2323f, -0.4711f}, {89.63f, 179.95f, 0.00f}},
    {"Basic", true, {-0.1449f, 0.1201f, -0.5881f}, {356.93f, 198.92f, 7.80f}},
    {"Basic", true, {0.4741f, 0.0293f, -0.2359f}, {359.71f, 179.80f, 179.92f}},
    {"Basic", true, {0.1816f, 0.1244f, -0.2469f}, {347.94f, 90.32f, 0.13f}},
    {"Basic", true, {0.8237f, 0.0276f, -0.5934f}, {0.16f, 0.30f, 0.45f}},
    {"Basic", false, {-0.4739f, 0.1604f, -0.4195f}, {339.71f, 318.94f, 16.29f}},
    {"Basic", true, {0.8250f, 0.2037f, -0.2509f}, {358.93f, 269.86f, 180.41f}},
    {"Basic", true, {-0.8252f, 0.0873f, -0.3217f}, {0.19f, 359.99f, 0.10f}},
    {"Basic", true, {0.4723f, 0.0286f, -0.5915f}, {359.82f, 269.64f, 179.97f}},
    {"Basic", true, {0.8195f, 0.1452f, -0.2615f}, {0.52f, 89.77f, 179.75f}},
    {"Basic", false, {0.1710f, 0.0878f, -1.4683f}, {359.44f, 340.64f, 359.86f}},
    {"Basic", false, {-0.4750f, 0.0289f, -0.9428f}, {0.20f, 297.30f, 0.53f}},
    {"Basic", true, {-0.8250f, 0.1465f, -0.2498f}, {359.57f, 179.83f, 359.81f}},
    {"Basic", true, {-0.8228f, 0.0277f, -0.5785f}, {359.79f, 269.24f, 180.02f}},
    {"Basic", true, {-0.4748f, 0.0864f, -0.1728f}, {359.83f, 359.51f, 359.74f}},
    {"Basic", false, {0.1292f, 0.2141f, -0.1669f}, {359.06f, 239.38f, 0.58f}},
    {"Basic", false, {-0.4747f, 0.1979f, -0.4826f}, {337.40f, 33.10f, 345.59f}},
    {"Basic", true, {0.3668f, 0.2131f, -0.2251f}, {50.03f, 90.76f, 0.53f}},
    {"Basic", true, {-0.2694f, 0.0820f, -0.7410f}, {5.13f, 144.67f, 6.39f}},
    {"Basic", true, {0.1211f, 0.0292f, -0.5707f}, {0.00f, 358.98f, 0.01f}},
    {"Basic", true, {0.8254f, 0.0282f, -0.2428f}, {0.50f, 89.87f, 180.06f}},
    {"Basic", true, {0.4404f, 0.2137f, -0.2318f}, {309.38f, 271.44f, 359.35f}},
    {"Basic", false, {0.5166f, 0.2139f, -0.2321f}, {20.89f, 18.21f, 312.52f}},
    {"Basic", false, {0.1210f, 0.2199f, -0.6667f}, {355.83f, 55.92f, 335.19f}},
    {"Basic", false, {-0.1188f, 0.1574f, -0.9141f}, {4.93f, 251.78f, 191.51f}},
};

/// Variable set 0: five coins on top of the pile's front half, one of them silver, near enough to the
/// edge that the first pushes bring it home.
constexpr RestingCoin kVariableSet0[] = {
    {"Silver", false, {-0.7809f, 0.3768f, -1.3744f}, {1.93f, 289.05f, 1.10f}},
    {"Basic", true, {0.8242f, 0.3506f, -1.5778f}, {16.41f, 163.91f, 0.09f}},
    {"Basic", true, {-0.3126f, 0.3258f, -1.3870f}, {350.29f, 222.52f, 5.67f}},
    {"Basic", true, {0.1242f, 0.2806f, -1.4922f}, {14.16f, 81.20f, 166.39f}},
    {"Basic", false, {-0.6866f, 0.2339f, -1.8596f}, {270.91f, 352.18f, 297.79f}},
};

/// Variable set 1: four coins on top of the pile's back half.
constexpr RestingCoin kVariableSet1[] = {
    {"Basic", true, {-0.5093f, 0.3948f, -0.9455f}, {0.53f, 132.19f, 193.11f}},
    {"Basic", true, {0.7235f, 0.3830f, -0.7425f}, {2.08f, 88.36f, 0.31f}},
    {"Basic", false, {0.1766f, 0.3471f, -0.8826f}, {354.00f, 312.15f, 190.40f}},
    {"Basic", true, {-0.1399f, 0.3143f, -1.0639f}, {4.60f, 224.21f, 6.52f}},
};

// Takes the table by reference to an array so that the compiler deduces N from it: 5 for
// kVariableSet0, 4 for kVariableSet1. Passed as a plain pointer, the table would lose its length
// and a count would have to be kept by hand. As it is, a row can be added or removed without
// touching any code. The table is only read, so the same one can be converted any number of times
// with the same result.
template <size_t N>
std::vector<ItemCollectableSaveData> Snapshots(const RestingCoin (&coins)[N]) {
    std::vector<ItemCollectableSaveData> out;
    // Makes room for all N records in one allocation, so the loop never moves records already
    // built. It must stay a reserve: the vector's size is still 0 here, while a resize would first
    // create N default records and the loop would then append the real ones behind them, giving 10
    // for a table of 5.
    out.reserve(N);
    // Records come out in table order, one for each row, with no filtering or merging of
    // duplicates. For example, the first row of kVariableSet0 becomes a "Coin" of group "Silver"
    // at (-0.7809, 0.3768, -1.3744). The values pass through without conversion, so they must
    // already be in the space and units the restored coins use.
    for (const RestingCoin& coin : coins)
        // "Box" is the basic coin restored with its box collider.
        out.emplace_back("Coin", coin.group, coin.box_collider ? "Box" : "", coin.position, coin.rotation);
    return out;
}

}  // namespace

// Takes no input and draws no random numbers, so each call gives the same coins. The caller owns
// the returned vector and may change it without affecting later calls.
std::vector<ItemCollectableSaveData> TolvaneBasicLayout() {
    // This pile fits only while the plow is drawn back. The flat coin at z -0.1528 and y 0.1447
    // reaches back to -0.1528 + 0.175 = 0.022, whereas the plow's front face at its extended end
    // is at 0.43 - 0.5 = -0.07, so the two would overlap there.
    return Snapshots(kBasicBoard);
}

// Returns both sets and leaves the choice between them to the caller; the index in the result is
// the set's number. A set holds only the extra coins, so it has to be added to the basic board and
// cannot replace it. Without the pile its coins would start in mid-air: the silver coin of set 0
// is at y 0.3768, just over one coin thickness above the board coin at y 0.3102 near the same
// spot.
std::vector<ItemCollectableSaveDataCollection> TolvaneVariableLayouts() {
    // Creates two empty collections, so indexes 0 and 1 exist before they are assigned below. The
    // indexing is unchecked: a third set needs this count raised as well, or its assignment would
    // write past the end.
    std::vector<ItemCollectableSaveDataCollection> sets(2);
    // Only the coin list of each collection is filled; whatever else the type holds keeps its
    // default. The list is a temporary, so its storage is moved in and the records are not copied.
    sets[0].m_collectable_save_data = Snapshots(kVariableSet0);
    sets[1].m_collectable_save_data = Snapshots(kVariableSet1);
    return sets;
}

}  // namespace content
