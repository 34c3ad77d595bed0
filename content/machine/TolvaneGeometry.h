#pragma once
// The cabinet of the machine "Tolvane" in numbers. The machine is instantiated at the world origin with
// the identity rotation, so these machine-local values are world values: metres, y up, left-handed, the
// front edge toward -z and the player looking toward +z with +x to the right.
//
// Side view (x = 0), the player on the left:
//
//        y                      scraper  back wall
//        ^                         |#|     |#|
//   0.40 |        drop strip ======|#|     |#|
//   0.30 |               +---------+-+-----+#|  plow top (stroke: front face -0.07 .. 0.98)
//   0.00 +---------------+  plow   |       |#|
//        | board                            |
//  -0.15 +--front edge-- collection chute below it; side gutters below |x| 1.0 ---> z
//       -2.40          -0.07                1.04                2.30
//
// Everything visible that the looks dress (board, walls, plow, drop strip, lights) is placed from these.

namespace tolvane {

// ---- coins ----
/// A plain coin: a thick disc, diameter to thickness about 6:1.
inline constexpr float kCoinDiameter = 0.35f;
inline constexpr float kCoinThickness = 0.06f;
/// The giant coin.
inline constexpr float kGiantCoinDiameter = 0.70f;
inline constexpr float kGiantCoinThickness = 0.10f;

// ---- board (the lower play field) ----
/// Top surface of the board.
inline constexpr float kBoardTopY = 0.0f;
inline constexpr float kBoardThickness = 0.2f;
/// The board spans x in [-kBoardHalfWidth, kBoardHalfWidth]; beyond it lie the side gutters.
inline constexpr float kBoardHalfWidth = 1.0f;
/// Coins pushed past this z fall over the front edge into the collection chute and pay.
inline constexpr float kFrontEdgeZ = -2.4f;
/// The board runs on under the plow's whole stroke, to the back wall.
inline constexpr float kBoardBackZ = 2.3f;

// ---- plow (the pusher) ----
/// The plow's origin is the centre of its bottom face; its z runs between these two ends.
inline constexpr float kPlowExtendedZ = 0.43f;
inline constexpr float kPlowRetractedZ = 1.48f;
inline constexpr float kPlowWidth = 1.96f;
inline constexpr float kPlowHeight = 0.30f;
inline constexpr float kPlowDepth = 1.0f;
/// Top of the plow: the upper shelf on which most dropped coins land.
inline constexpr float kPlowTopY = kBoardTopY + kPlowHeight;

// ---- scraper and back wall ----
/// Panel hanging over the plow: the retracting plow slides under it and the coins on its top are
/// scraped off over its front face. Its lower edge leaves a gap thinner than a coin.
inline constexpr float kScraperFrontZ = 1.04f;
inline constexpr float kScraperDepth = 0.06f;
inline constexpr float kScraperBottomY = kPlowTopY + 0.03f;
inline constexpr float kScraperTopY = 1.7f;
/// Closes the cabinet behind the plow's stroke.
inline constexpr float kBackWallZ = 2.3f;

// ---- sides ----
/// Low fixed guides beside the plow's stroke keep coins on the plow and the board behind the
/// front half; from kGuideFrontZ forward the board's sides are open to the gutters. The open stretch
/// (1.2 of the 2.33 in front of the plow) sets the house's share: about one coin in five of those that
/// leave the board falls into a gutter, which the special coins and level-ups pay back (see
/// docs/architecture/machine-content.md, "Economy"). The raised walls close the whole stretch.
inline constexpr float kGuideFrontZ = -1.2f;
inline constexpr float kGuideThickness = 0.05f;
inline constexpr float kGuideTopY = 0.6f;
/// Each side gutter is the channel between the board's edge and the cabinet's side panel.
inline constexpr float kGutterInnerX = kBoardHalfWidth;
inline constexpr float kGutterOuterX = 1.3f;
/// The gutter triggers sit in the channels below the board.
inline constexpr float kGutterTriggerTopY = -0.15f;
inline constexpr float kGutterTriggerBottomY = -0.6f;
/// Cabinet side panels (glass) outside the gutters.
inline constexpr float kSidePanelThickness = 0.06f;
inline constexpr float kSidePanelTopY = 1.7f;
/// The two raisable side walls close the open front stretch of the board's sides.
inline constexpr float kCoinWallX = kBoardHalfWidth + 0.03f;
inline constexpr float kCoinWallThickness = 0.04f;
inline constexpr float kCoinWallHeight = 0.4f;
/// Centre heights of a wall: sunk below the board (hidden) and raised.
inline constexpr float kCoinWallLoweredY = -0.25f;
inline constexpr float kCoinWallRaisedY = 0.25f;

// ---- below the field ----
/// The collection trigger below the front edge.
inline constexpr float kCollectionTriggerFrontZ = -2.9f;
inline constexpr float kCollectionTriggerTopY = -0.15f;
inline constexpr float kCollectionTriggerBottomY = -0.7f;
/// A floor under everything catches what the triggers let through.
inline constexpr float kCatchFloorY = -1.0f;
/// The catch floor reaches a little in front of the chute: a coin flung over the front edge lands there.
inline constexpr float kCatchFloorFrontZ = kCollectionTriggerFrontZ - 0.4f;
/// The collection trigger fills the chute down to the catch floor and forward to the floor's front, so a
/// coin that goes over the front edge pays wherever below it falls or comes to rest, also when it flies
/// past the chute's looks onto the floor in front.
inline constexpr float kCollectionVolumeBottomY = kCatchFloorY - 0.05f;
inline constexpr float kCollectionVolumeFrontZ = kCatchFloorFrontZ;
/// What leaves the cabinet all the same (thrown over a side panel or the back wall, past the chute or
/// off the catch floor's edge) falls into a wide volume far below it and is lost, as into a gutter.
/// Its top lies under everything the machine keeps below the board (the coin tower is built at
/// y -3.4); it is deep enough that nothing falls through it between two physics steps.
inline constexpr float kOutOfCabinetTopY = -5.0f;
inline constexpr float kOutOfCabinetBottomY = -15.0f;
inline constexpr float kOutOfCabinetHalfWidth = 12.0f;
inline constexpr float kOutOfCabinetFrontZ = -14.0f;
inline constexpr float kOutOfCabinetBackZ = 14.0f;

// ---- drop zone ----
/// The touch strip over the back of the field: a thin trigger at this height; a touch on it drops a
/// coin 0.75 above the touched point, its z clamped between the front and back markers.
inline constexpr float kDropStripY = 0.40f;
inline constexpr float kDropStripHalfWidth = 0.95f;
inline constexpr float kDropStripFrontZ = -0.3f;
inline constexpr float kDropStripBackZ = 1.0f;
/// The strip's physics layer: touches hit it, coins pass through it.
inline constexpr int kDropZoneLayer = 8;
inline constexpr float kDropZoneFrontMarkerZ = -0.2f;
inline constexpr float kDropZoneBackMarkerZ = 0.7f;
/// The test dropper touches the screen inside this band (fractions of width and of height from the
/// bottom): the camera must show the drop strip there.
inline constexpr float kAutoDropScreenMinX = 0.232f;
inline constexpr float kAutoDropScreenMaxX = 0.765f;
inline constexpr float kAutoDropScreenMinY = 0.662f;
inline constexpr float kAutoDropScreenMaxY = 0.83f;

/// The curtain: a second touch surface of the drop zone, upright just in front of the scraper's
/// face, so taps that the camera aims above the strip (at the back panel) drop coins as well: their
/// z is held at the back marker.
inline constexpr float kDropCurtainFrontZ = kScraperFrontZ - 0.04f;
inline constexpr float kDropCurtainTopY = kScraperTopY;

// ---- markers and points ----
struct Point {
    float x, y, z;
};
inline constexpr Point kItemSpawnPoint{0.0f, 1.15f, 0.45f};
inline constexpr Point kGiantItemSpawnPoint{0.0f, 1.3f, 0.3f};
/// The coin shower's grid starts 0.31 right, 1.4 up and 2.6 back from this marker and spans 0.92 by
/// 0.5: from here it is centred across the board and rains over the plow's front at the drop height.
inline constexpr Point kInitialItemSpawnPoint{-0.77f, -0.15f, -2.4f};
inline constexpr Point kTrinketSpawnPoint{0.0f, 1.2f, 0.4f};
inline constexpr Point kDailyQuestItemSpawnPoint{0.0f, 1.2f, 0.5f};
inline constexpr Point kSpawnTargetRandomPoint{0.3f, 1.2f, 0.4f};
inline constexpr Point kLevelRewardSpawnPoint{-0.3f, 1.2f, 0.4f};
inline constexpr Point kImpulseSavePoint{0.0f, 1.2f, 0.2f};
/// Where the reward box shows above the machine.
inline constexpr Point kRewardBoxPoint{0.0f, 1.5f, 1.3f};
/// Door of the coin tower in the board (the tower stands here).
inline constexpr Point kCoinTowerDoorPoint{0.0f, 0.0f, -1.55f};
/// Depth of the coin tower's box standing in its door.
inline constexpr float kCoinTowerDepth = 0.85f;
/// The mega push's forward end: the plow runs on until its face stands a coin diameter behind the back
/// of a tower in its door, 0.7 further than its normal stroke and 1.6 short of the front edge (z -0.275).
inline constexpr float kPlowMegaPushZ =
    kCoinTowerDoorPoint.z + kCoinTowerDepth * 0.5f + kCoinDiameter + kPlowDepth * 0.5f;

// ---- indicator lights (on the scraper's face, above the plow) ----
inline constexpr int kIndicatorSegments = 8;
inline constexpr float kIndicatorY = 0.85f;
inline constexpr float kIndicatorZ = kScraperFrontZ - 0.01f;
inline constexpr float kIndicatorSegmentWidth = 0.05f;
inline constexpr float kIndicatorSegmentHeight = 0.05f;
inline constexpr float kIndicatorSegmentGap = 0.012f;
/// Centre x of the premium-coin, special-coin and mystery-box lights.
inline constexpr float kPremiumIndicatorX = -0.62f;
inline constexpr float kSpecialIndicatorX = 0.0f;
inline constexpr float kMysteryBoxIndicatorX = 0.62f;

}  // namespace tolvane
