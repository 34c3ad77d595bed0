/*
 * Runs the coin tower through its life: it is built at the door, rises, stands on the field, tips
 * near the front, collapses and pays for the coins that fell. `currentSate` steers this: requests,
 * the frame update, the collapse and the save each look at it before acting. One tower object and
 * one list of coins serve tower after tower. A request made while a tower is up is counted in
 * PlayerPrefs, and its completion waits in a queue for its turn. Saving settles a collapsing tower
 * first, so that loading only has to restore a rising or a standing one.
 */
#include "machine/tower/CoinTowerCreator.h"

#include <algorithm>
#include <cmath>

#include "app/gui/FloatingNumbers.h"
#include "app/gui/GUIManager.h"
#include "app/host/FlurryAnalysis.h"
#include "app/startup/GameShell.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "machine/coins/Coin.h"
#include "machine/coins/CoinManager.h"
#include "machine/converter/CoinConverter.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/field/ItemLayers.h"
#include "machine/field/ItemStorage.h"
#include "machine/tower/CoinTowerDoor.h"
#include "machine/tower/CoinTowerLayers.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

const Vector3 kBoxCenter{0.0f, 0.665f, 0.0f};
// With the centre at y 0.665 and a height of 1.4, the box runs from -0.035 to 1.365 above the
// tower's origin.
const Vector3 kBoxSize{0.85361135f, 1.4f, 0.85361135f};
// Half the box's depth toward -z and at the height of the origin, which is the lower front edge:
// the weight sits where the tower is to tip over.
const Vector3 kCenterOfMass{0.0f, 0.0f, -0.42680568f};
// Half the box's width, so the capsule touches the box's side faces from within.
constexpr float kCapsuleRadius = 0.42680568f;
// The box's height plus one radius for each rounded end: 1.4 + 2 x 0.42680568 = 2.25361136.
constexpr float kCapsuleHeight = 2.2536113f;
// Collapse burst, applied to each tower coin for one physics step (force mode Force).
constexpr float kExplosionForce = 5.0f;
constexpr float kExplosionRadius = 0.5f;
const Vector3 kForwardForce{0.0f, 0.0f, -5.0f};
const Vector3 kDownwardForce{0.0f, -8.0f, 0.0f};
// A negative turn about x moves the top of the tower toward -z, the side it collapses to.
const Vector3 kTipTorque{-10.0f, 0.0f, 0.0f};
const Vector3 kPayoutNumberPosition{0.0f, -521.0f, 0.0f};
const engine::Color kPayoutNumberColor{0.0f, 0.99f, 0.255f, 1.0f};

// Collecting one of these coins never brings the tower coin. The full counter is kept, so the next
// coin with another id can bring it.
bool IsBlockedTowerCoinTrigger(const std::string& id) {
    static const char* const kIds[] = {"1005", "1010", "1001", "1008", "1016"};
    return std::any_of(std::begin(kIds), std::end(kIds), [&](const char* blocked) { return id == blocked; });
}

}  // namespace

void CoinTowerCreator::AttemptToInitialize() {
    using L = CoinTowerLayers;
    // Tower coins stand inside the box and the capsule. Once a collapse switches their colliders
    // on, the two would force them out if these layers could touch.
    engine::Physics::IgnoreLayerCollision(L::TowerCoin, L::TowerBox);
    engine::Physics::IgnoreLayerCollision(L::TowerCoin, L::TowerCapsule);
    // The capsule reaches below the tower's foot: it keeps coins off the tower, not the tower off the board.
    engine::Physics::IgnoreLayerCollision(L::TowerCapsule, 0);
    engine::Physics::IgnoreLayerCollision(ItemLayers::TowerOverlap, L::TowerBox);
    engine::Physics::IgnoreLayerCollision(ItemLayers::TowerOverlap, L::TowerCapsule);
    // The third argument says whether to ignore the pair: true for 31 of the 32 layers, and false
    // for TowerBox, which keeps that one contact on.
    for (int layer = 0; layer < 32; ++layer)
        engine::Physics::IgnoreLayerCollision(L::CollapseTrigger, layer, layer != L::TowerBox);
    // The open door's collar holds back the field's coins, nothing else.
    for (int layer : {L::TowerBox, L::TowerCapsule, L::TowerCoin, ItemLayers::TowerOverlap, 0})
        engine::Physics::IgnoreLayerCollision(L::DoorCollar, layer);
    GameShell::on_before_save_event.Add(this, &CoinTowerCreator::SaveCoinTowerOnFiled);
    CoinManager::on_coin_collected_event.Add(this, &CoinTowerCreator::on_coin_collected_listener);
    // Comes after the layer rules because loading can put a tower on the field, or start one
    // rising, straight away.
    LoadCoinTowerOnFiled();
}

// Collapse is left out on purpose: a request during a collapse settles that tower and builds the
// next one, where a request in these three states is queued.
bool CoinTowerCreator::CurrentHasCoinTower() const {
    return currentSate == CoinTowerState::Generating || currentSate == CoinTowerState::Intact ||
           currentSate == CoinTowerState::EnterCollapseZone;
}

// The count is kept in PlayerPrefs and so outlives the run, while the queued completions live in
// memory only. TakeQueuedCompletion copes with the difference.
int CoinTowerCreator::PendingCoinTowerCount() const {
    return engine::PlayerPrefs::GetInt(PendingTowerCountSaveKey, 0);
}

void CoinTowerCreator::set_PendingCoinTowerCount(int count) {
    engine::PlayerPrefs::SetInt(PendingTowerCountSaveKey, count);
}

CoinTowerDoor* CoinTowerCreator::CurrentDoor() const {
    Machine* machine = MachineManager::CurrentMachine();
    if (CoinTowerDoor* door = machine ? machine->CurrentCoinTowerDoor() : nullptr)
        return door;
    return CoinTowerDoor::OfMachine(machine);
}

void CoinTowerCreator::SetLayer(engine::Collider* collider, int layer) {
    if (collider)
        collider->gameObject()->set_layer(layer);
}

// ---- building ----

engine::GameObject* CoinTowerCreator::CreateTowerObject() {
    engine::Scene* scene = gameObject()->scene();
    if (!scene)
        return nullptr;
    engine::GameObject* tower = scene->CreateGameObject("Coin Tower");
    tower->set_layer(CoinTowerLayers::TowerBox);
    auto* box = tower->AddComponent<engine::BoxCollider>();
    box->set_center(kBoxCenter);
    box->set_size(kBoxSize);
    box->set_sharedMaterial(coinTowerPhysicMaterial);
    auto* body = tower->AddComponent<engine::Rigidbody>();
    body->set_centerOfMass(kCenterOfMass);
    body->set_constraints(engine::RigidbodyConstraints::FreezeRotation);
    auto* marker = tower->AddComponent<CoinTower>();
    // The capsule needs an object of its own because a layer belongs to an object, and box and
    // capsule follow different collision rules.
    engine::GameObject* capsule_object = tower->CreateChild("Capsule Collider");
    capsule_object->set_layer(CoinTowerLayers::TowerCapsule);
    auto* capsule = capsule_object->AddComponent<engine::CapsuleCollider>();
    capsule->set_radius(kCapsuleRadius);
    capsule->set_height(kCapsuleHeight);
    capsule->set_center(kBoxCenter);
    capsule->set_sharedMaterial(coinTowerPhysicMaterial);
    marker->capsuleCollider = capsule;
    return tower;
}

bool CoinTowerCreator::CreateTower() {
    // The object of the last tower is used again; a new one is made only when the handle is empty.
    if (!currentCoinTower.get())
        currentCoinTower = CreateTowerObject();
    engine::GameObject* tower = currentCoinTower.get();
    if (!tower)
        return false;
    tower->SetActive(true);
    auto* box = tower->GetComponent<engine::BoxCollider>();
    auto* marker = tower->GetComponent<CoinTower>();
    auto* body = tower->GetComponent<engine::Rigidbody>();
    // A tower that lacks one of its parts is destroyed and the handle cleared, so the next request
    // starts from a new object.
    if (!box || !marker || !body) {
        engine::Object::Destroy(tower);
        currentCoinTower = nullptr;
        return false;
    }
    // The lines from here to the constraints undo what the last tower's tipping and collapse left
    // behind: a disabled capsule, set flags and a body free to tilt.
    box->set_enabled(true);
    if (engine::CapsuleCollider* capsule = marker->capsuleCollider.get())
        capsule->set_enabled(true);
    deactiveCapsuleCollider = false;
    m_tip_pending = false;
    body->set_isKinematic(true);
    body->set_centerOfMass(kCenterOfMass);
    body->set_constraints(engine::RigidbodyConstraints::FreezeRotation);
    const Vector3 base{0.0f, BUILD_Y, DOOR_Z_OFFSET};
    tower->transform()->set_position(base);
    tower->transform()->set_rotation(Quaternion::identity());
    // The coins become children of the tower, so whatever moves it afterwards, the rise or a
    // restored position, carries them along.
    PlaceCoins(base);
    m_ever_built = true;
    return true;
}

// Fills the tower ring by ring from the bottom. Coins are instantiated only for slots the list
// does not have yet; later towers take the same coins back, whatever the collapse did to them.
void CoinTowerCreator::PlaceCoins(const Vector3& base) {
    engine::GameObject* tower = currentCoinTower.get();
    const engine::GameObject* original = coinTemplate.get();
    engine::Scene* scene = gameObject()->scene();
    for (int layer = 0; layer < COIN_STACK_COUNT; ++layer) {
        for (int i = 0; i < COIN_COUNT_PER_STACK; ++i) {
            const size_t index = static_cast<size_t>(COIN_COUNT_PER_STACK * layer + i);
            // Steps of 72 degrees close a ring with five coins, and each layer is turned by
            // angleBetweenLayer against the one below: coin 1 of layer 2 stands at 72 + 2 x
            // angleBetweenLayer degrees.
            const float degrees =
                static_cast<float>(i) * 72.0f + angleBetweenLayer * static_cast<float>(layer);
            const float radians = degrees * 3.14159265f / 180.0f;
            const Vector3 position =
                base + Vector3{0.0f, COIN_HEIGHT * static_cast<float>(layer), 0.0f} +
                Vector3{std::cos(radians) * STACK_RADIUS, 0.0f, std::sin(radians) * STACK_RADIUS};
            if (coinList.size() <= index) {
                if (!original || !scene)
                    return;
                engine::GameObject* made = scene->Instantiate(original, position, Quaternion::identity());
                made->SetLayerRecursively(CoinTowerLayers::TowerCoin);
                // A slot is added even when the copy has no rigid body, so that list positions
                // keep matching layer and coin; the empty slot is skipped below.
                coinList.emplace_back(made->GetComponent<engine::Rigidbody>());
            }
            engine::Rigidbody* coin = coinList[index].get();
            if (!coin)
                continue;
            engine::GameObject* object = coin->gameObject();
            object->SetActive(true);
            coin->Sleep();
            object->transform()->SetParent(tower->transform());
            // While the tower stands, its box and capsule do the colliding for the coins. With
            // colliders off and kinematic bodies they simply follow their parent until
            // CollapseCoinTower frees them.
            if (auto* collider = object->GetComponent<engine::Collider>())
                collider->set_enabled(false);
            coin->set_isKinematic(true);
            object->transform()->set_position(position);
            object->transform()->set_rotation(Quaternion::identity());
        }
    }
}

// ---- requests and the rise ----

bool CoinTowerCreator::DisplayCoinTower(std::function<void()> onDisplayComplete) {
    // The count and the completion queue grow together. An empty completion is queued too, since
    // it holds the place of its tower.
    if (CurrentHasCoinTower()) {
        set_PendingCoinTowerCount(PendingCoinTowerCount() + 1);
        // The completion waits with its tower: a caller that waits on it (a celebration command holds
        // the interrupt gate) is released when that tower stands, not never.
        m_queued_completions.push_back(std::move(onDisplayComplete));
        return true;
    }
    // The fallen coins are about to be reused, so the old tower is paid now. The timer is stopped
    // first, or it would pay out the new tower's coins later.
    if (currentSate == CoinTowerState::Collapse) {
        CancelPayoutTimer();
        HandleCoinTowerReward();
    }
    const bool built = CreateTower();
    if (built) {
        currentSate = CoinTowerState::Generating;
        // The base starts level with the tower and rises beside it; its x and z are kept.
        if (engine::Transform* base = baseItem.get()) {
            base->set_position({base->position().x, BUILD_Y, base->position().z});
            base->gameObject()->SetActive(true);
        }
        if (CoinTowerDoor* door = CurrentDoor())
            door->OpenCoinTowerDoor();
        const bool moved = ChangeOverlapColliderLayer(DOOR_RADIUS);
        StartRise(moved, std::move(onDisplayComplete));
    }
    const int level = Progression::CurrentPlayerLevel();
    if (level >= MIN_LEVEL)
        if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
            analytics->LogFirstTimeTriggerCoinTower(level);
    return built;
}

void CoinTowerCreator::StartRise(bool moved, std::function<void()> onDisplayComplete) {
    // The tower is used without a check: call this only after CreateTower has returned true.
    engine::Transform* tower = currentCoinTower.get()->transform();
    auto sequence = engine::Tweens::MakeSequence();
    // When field items lay where the tower will stand, the rise is held back for a pause. The
    // callback then gives them their Field layer back before the tower moves.
    if (moved)
        sequence->AppendInterval(OVERLAP_PAUSE_SECONDS);
    sequence->AppendCallback([this] { ResetOverlapColliderLayer(); });
    sequence->Append(engine::Tweens::MoveY(tower, FINAL_Y_OFFSET, RISE_SECONDS));
    // Joined to the move, so height and turn run over the same seconds. A full turn leaves the
    // tower facing as it did at the start.
    sequence->Join(engine::Tweens::Rotate(tower, {0.0f, 360.0f, 0.0f}, RISE_SECONDS));
    if (engine::Transform* base = baseItem.get()) {
        sequence->Join(engine::Tweens::MoveY(base, 0.0f, RISE_SECONDS));
        sequence->Join(engine::Tweens::Rotate(base, {0.0f, 360.0f, 0.0f}, RISE_SECONDS));
    }
    sequence->SetTarget(tower);
    engine::Handle<CoinTowerCreator> self = this;
    sequence->OnComplete([self, done = std::move(onDisplayComplete)] {
        if (CoinTowerCreator* creator = self.get())
            creator->OnRiseComplete(done);
    });
}

void CoinTowerCreator::OnRiseComplete(const std::function<void()>& onDisplayComplete) {
    // The body stays kinematic until here because the tween sets its position; physics takes over
    // only when the tower stands.
    if (engine::GameObject* tower = currentCoinTower.get())
        if (auto* body = tower->GetComponent<engine::Rigidbody>())
            body->set_isKinematic(false);
    if (CoinTowerDoor* door = CurrentDoor())
        door->ResetTowerDoor();
    // Set before the completion is called: if that asks for another tower, the request finds this
    // one standing and is queued.
    currentSate = CoinTowerState::Intact;
    ResetOverlapColliderLayer();
    if (onDisplayComplete)
        onDisplayComplete();
}

bool CoinTowerCreator::ChangeOverlapColliderLayer(float radius) {
    overlapItems.clear();
    // The sphere sits where the tower ends its rise, not at the lower height where it is built.
    const Vector3 centre{0.0f, FINAL_Y_OFFSET, DOOR_Z_OFFSET};
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, radius)) {
        if (!collider || collider->gameObject()->layer() != ItemLayers::Field)
            continue;
        overlapItems.emplace_back(collider);
        SetLayer(collider, ItemLayers::TowerOverlap);
    }
    return !overlapItems.empty();
}

void CoinTowerCreator::ResetOverlapColliderLayer() {
    // An item destroyed in the meantime gives a null handle, which SetLayer accepts.
    for (const auto& handle : overlapItems)
        SetLayer(handle.get(), ItemLayers::Field);
}

// ---- standing, tipping and collapsing ----

void CoinTowerCreator::Update() {
    engine::GameObject* tower = currentCoinTower.get();
    if (!tower)
        return;
    engine::Transform* t = tower->transform();
    // Up to this line the body cannot turn at all, so pushes only slide it. Past it only the turn
    // about y stays frozen, and the tower can lean.
    if (currentSate == CoinTowerState::Intact && t->position().z < COLLAPSE_ZONE_Z) {
        currentSate = CoinTowerState::EnterCollapseZone;
        if (auto* body = tower->GetComponent<engine::Rigidbody>())
            body->set_constraints(engine::RigidbodyConstraints::FreezeRotationY);
    }
    if (m_tip_pending && currentSate == CoinTowerState::EnterCollapseZone) {
        // A frame after the capsule went: the body is rebuilt without it, and a torque added before
        // that rebuild would be lost with the old body.
        m_tip_pending = false;
        if (auto* body = tower->GetComponent<engine::Rigidbody>())
            body->AddTorque(kTipTorque);
        return;
    }
    if (currentSate != CoinTowerState::EnterCollapseZone || deactiveCapsuleCollider)
        return;
    // Euler angles run from 0 to 360, so a lean of -5 degrees reads as 355. Upright therefore
    // means near either end of the range, and a value between the two bounds means tipping.
    const float x_angle = t->eulerAngles().x;
    const bool upright = x_angle >= collapseRotBound_01 || x_angle <= collapseRotBound_02;
    // Either condition is enough to go on: the tower leans too far, or it has been pushed beyond
    // collapsePosZ while still upright.
    if (upright && t->position().z >= collapsePosZ)
        return;
    if (auto* marker = tower->GetComponent<CoinTower>())
        if (engine::CapsuleCollider* capsule = marker->capsuleCollider.get())
            capsule->set_enabled(false);
    // Lets this happen once per tower; CreateTower clears it. The state stays EnterCollapseZone,
    // as the collapse itself waits for CollapseCoinTower.
    deactiveCapsuleCollider = true;
    m_tip_pending = true;
}

void CoinTowerCreator::CollapseCoinTower(const Vector3* hitPos) {
    // Contacts before the collapse zone are ignored, and so are further ones after the first,
    // since the state is Collapse by then.
    if (currentSate != CoinTowerState::EnterCollapseZone)
        return;
    engine::GameObject* tower = currentCoinTower.get();
    if (!tower)
        return;
    currentSate = CoinTowerState::Collapse;
    if (auto* marker = tower->GetComponent<CoinTower>())
        if (engine::CapsuleCollider* capsule = marker->capsuleCollider.get())
            capsule->set_enabled(false);
    Vector3 centre = hitPos ? *hitPos : tower->transform()->position();
    // Without a hit point the burst starts inside the box near its rear face: local z 0.4, where
    // the face is at about 0.427. The coins are mostly ahead of it and are thrown toward the
    // front.
    if (!hitPos)
        if (auto* box = tower->GetComponent<engine::BoxCollider>())
            centre = tower->transform()->TransformPoint(box->center() + Vector3{0.0f, 0.0f, 0.4f});
    for (const auto& handle : coinList) {
        engine::Rigidbody* coin = handle.get();
        if (!coin)
            continue;
        // Must come before the forces below, because a kinematic body does not react to them.
        coin->set_isKinematic(false);
        if (auto* collider = coin->GetComponent<engine::Collider>())
            collider->set_enabled(true);
        coin->AddExplosionForce(kExplosionForce, centre, kExplosionRadius);
        coin->AddForce(kForwardForce);
        coin->AddForce(kDownwardForce);
    }
    CancelPayoutTimer();
    m_payout_pending = true;
    coinTowerTimer = StartCoroutine(PayoutAfter(PAYOUT_DELAY_SECONDS));
    // Holds the emptied tower in place through the payout delay. It is still the coins' parent, so
    // any movement of it would drag them along.
    if (auto* body = tower->GetComponent<engine::Rigidbody>())
        body->set_isKinematic(true);
}

// Pays first and then serves the queue, so the next tower finds the state at NoCoinTower and can
// be built.
engine::Routine CoinTowerCreator::PayoutAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    m_payout_pending = false;
    HandleCoinTowerReward();
    HandlePendingTower();
}

void CoinTowerCreator::CancelPayoutTimer() {
    StopCoroutine(coinTowerTimer);
    m_payout_pending = false;
}

// ---- payout ----

void CoinTowerCreator::HandleCoinTowerReward() {
    // Before the first tower there is nothing to settle, and neither a payout of 0 nor an event is
    // wanted.
    if (!m_ever_built)
        return;
    int won = 0;
    for (const auto& handle : coinList) {
        engine::Rigidbody* coin = handle.get();
        if (!coin)
            continue;
        coin->set_isKinematic(true);
        engine::GameObject* object = coin->gameObject();
        // The pose is read before the coin is put away, since the replacement takes over exactly
        // this place.
        const Vector3 position = object->transform()->position();
        const Quaternion rotation = object->transform()->rotation();
        object->SetActive(false);
        // Height decides the payout. A coin at y 0.2 is still on the board and is swapped for a
        // machine coin; one at 0 or -3 has fallen and counts as one won.
        if (position.y > 0.0f) {
            SpawnReplacementCoin(position, rotation);
        } else {
            ++won;
        }
    }
    // Set before the payout is announced, so a listener that asks for a new tower gets one built
    // and not queued.
    currentSate = CoinTowerState::NoCoinTower;
    // The emptied tower leaves the field, so its box does not stay behind as an invisible obstacle.
    if (engine::GameObject* tower = currentCoinTower.get())
        tower->SetActive(false);
    ShowPayoutNumber(won);
    PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, won, PlayerResourceChangeType::CoinTower);
    if (Progression* progression = Progression::Instance())
        progression->add_xp(won, false);
    on_coin_tower_collected_event.Raise(won);
}

void CoinTowerCreator::SpawnReplacementCoin(const Vector3& position, const Quaternion& rotation) {
    // When set, this hook replaces the spawning below completely, including the check for a loaded
    // machine.
    if (spawnReplacementCoin) {
        spawnReplacementCoin(position, rotation);
        return;
    }
    // A closed machine's field is cleared: nothing may be spawned onto it.
    Machine* machine = MachineManager::IsMachineLoaded() ? MachineManager::CurrentMachine() : nullptr;
    const engine::GameObject* basic = machine ? machine->get_default_coin_template() : nullptr;
    if (!basic) {
        engine::Log::Warning("Coin tower: no machine coin to put in place of a tower coin");
        return;
    }
    Coin::spawn(basic, position, rotation, CoinSpawnType::DEBUG, false, std::nullopt, -1, false);
}

void CoinTowerCreator::ShowPayoutNumber(int won) {
    // The same floating numbers as every payout over the machine, larger: a tower pays many coins at once.
    const std::string text = "+" + std::to_string(won);
    if (FloatingNumbers* numbers = GUIManager::PopupNumberManager())
        numbers->CreateNewPopup(kPayoutNumberPosition, text, kPayoutNumberColor, PAYOUT_NUMBER_SIZE);
    else
        engine::Log::Info("Coin tower pays " + text);
}

void CoinTowerCreator::HandlePendingTower() {
    const int pending = PendingCoinTowerCount();
    // Called even when nothing is pending, because it also ends completions whose towers are gone.
    // A negative stored count is treated as 0.
    std::function<void()> done = TakeQueuedCompletion(std::max(pending, 0));
    if (pending <= 0)
        return;
    // The request is used up whether or not its tower can be built, so a failing build is not
    // tried again from the queue.
    set_PendingCoinTowerCount(pending - 1);
    // `done` is passed as a copy, which leaves it callable here when the build fails.
    if (!DisplayCoinTower(done) && done) {
        engine::Log::Warning("Coin tower: a queued tower could not be built; its request ends without it");
        done();
    }
}

// Pairs the newest queued towers with the completions. With 1 tower and 3 completions, the two
// oldest are ended and the third is returned. With 3 towers and 1 completion, the first two calls
// return null and the third, at a count of 1, returns it.
std::function<void()> CoinTowerCreator::TakeQueuedCompletion(int pending) {
    const auto count = static_cast<size_t>(pending);
    // More completions than queued towers: the saved count was lowered behind the queue's back. The
    // oldest have lost their tower; they end now rather than wait for one that never rises.
    while (m_queued_completions.size() > count) {
        std::function<void()> orphan = std::move(m_queued_completions.front());
        // Taken off the queue before it is called, so a completion that requests another tower
        // adds to a queue that no longer holds it.
        m_queued_completions.pop_front();
        if (orphan) {
            engine::Log::Warning("Coin tower: a queued tower was dropped; its request ends without it");
            orphan();
        }
    }
    // Towers queued in an earlier run rise first, without a completion.
    if (count == 0 || m_queued_completions.size() < count)
        return nullptr;
    std::function<void()> done = std::move(m_queued_completions.front());
    m_queued_completions.pop_front();
    return done;
}

// ---- saving and loading ----

void CoinTowerCreator::PayOutForSave() {
    // A collapse cannot be resumed from a save: loading turns that state into NoCoinTower. It is
    // therefore paid out now, ahead of its timer.
    CancelPayoutTimer();
    HandleCoinTowerReward();
    currentSate = CoinTowerState::NoCoinTower;
    // The save copied progression and the field before its listeners ran: copy them again, or the
    // tower's XP and the coins put in place of its tower coins miss this save (and are lost if the game
    // ends before the next one). The coins granted reach it, as the core counters are written last.
    if (Progression* progression = Progression::Instance())
        progression->save();
    if (ItemStorage* storage = ItemStorage::Instance())
        storage->save_collectables_on_field();
    // As after the timer's payout, the next queued tower rises; its state is what this save writes.
    HandlePendingTower();
}

void CoinTowerCreator::SaveCoinTowerOnFiled() {
    if (currentSate == CoinTowerState::Collapse)
        PayOutForSave();
    // Read after the payout above, which may have started the next queued tower and left the state
    // at Generating.
    CoinTowerState saved = currentSate;
    engine::GameObject* tower = currentCoinTower.get();
    if ((currentSate == CoinTowerState::Intact || currentSate == CoinTowerState::EnterCollapseZone) &&
        tower) {
        engine::PlayerPrefs::SetFloat(std::string(PositionSaveKeyBase) + "X",
                                      tower->transform()->position().x);
        engine::PlayerPrefs::SetFloat(std::string(PositionSaveKeyBase) + "Y",
                                      tower->transform()->position().y);
        engine::PlayerPrefs::SetFloat(std::string(PositionSaveKeyBase) + "Z",
                                      tower->transform()->position().z);
        // Saved as standing; the tower in play keeps its state, so a collapse-trigger contact right
        // after the save still collapses it.
        saved = CoinTowerState::Intact;
    }
    // Generating is stored without a position, as loading repeats the whole rise.
    engine::PlayerPrefs::SetInt(CoinTowerStateSaveKey, static_cast<int>(saved));
    engine::PlayerPrefs::SetInt(PremiumCounterSaveKey, premiumCurrencyCollectCounter);
}

void CoinTowerCreator::LoadCoinTowerOnFiled() {
    const int stored =
        engine::PlayerPrefs::GetInt(CoinTowerStateSaveKey, static_cast<int>(CoinTowerState::NoCoinTower));
    // A number outside 1 to 5 is no known state and counts as no tower, so the cast below only
    // sees values in that range.
    currentSate =
        (stored >= 1 && stored <= 5) ? static_cast<CoinTowerState>(stored) : CoinTowerState::NoCoinTower;
    if (currentSate == CoinTowerState::Generating) {
        // Reset before the request: DisplayCoinTower would otherwise see a tower already rising
        // and queue this one behind it.
        currentSate = CoinTowerState::NoCoinTower;
        DisplayCoinTower();
    } else if (currentSate == CoinTowerState::Intact) {
        // CreateTower leaves a kinematic tower at the build position, so it is moved to the saved
        // place before physics is switched on. A tower saved while leaning comes back upright, and
        // Update puts it into the collapse zone again if it stands there.
        if (CreateTower()) {
            engine::GameObject* tower = currentCoinTower.get();
            const Vector3 position{
                engine::PlayerPrefs::GetFloat(std::string(PositionSaveKeyBase) + "X", 0.0f),
                engine::PlayerPrefs::GetFloat(std::string(PositionSaveKeyBase) + "Y", FINAL_Y_OFFSET),
                engine::PlayerPrefs::GetFloat(std::string(PositionSaveKeyBase) + "Z", DOOR_Z_OFFSET)};
            tower->transform()->set_position(position);
            tower->transform()->set_rotation(Quaternion::identity());
            if (auto* body = tower->GetComponent<engine::Rigidbody>())
                body->set_isKinematic(false);
        } else {
            currentSate = CoinTowerState::NoCoinTower;
        }
    } else {
        currentSate = CoinTowerState::NoCoinTower;
        // With no tower to restore, one still queued from an earlier run may rise at once. In the
        // two cases above the queue waits for the current tower's payout.
        HandlePendingTower();
    }
    premiumCurrencyCollectCounter = engine::PlayerPrefs::GetInt(PremiumCounterSaveKey, 0);
}

// ---- the tower coin ----

void CoinTowerCreator::on_coin_collected_listener(Coin* coin, int, bool) {
    if (coin)
        OnCoinCollected(coin->DataID());
}

void CoinTowerCreator::OnCoinCollected(const std::string& data_id) {
    // Below this level premium coins are not counted either, so the counter starts from the first
    // one collected at MIN_LEVEL or above.
    if (Progression::CurrentPlayerLevel() < MIN_LEVEL)
        return;
    // Held at the maximum, so the equality test below stays true for as long as another condition
    // delays the tower coin.
    if (data_id == PREMIUM_COIN_ID)
        premiumCurrencyCollectCounter = std::min(PREMIUM_COINS_FOR_TOWER, premiumCurrencyCollectCounter + 1);
    // Any collected coin that is not blocked can bring the tower coin once the counter is full. If
    // it fills while a tower stands, the first such coin after the payout does so, provided the
    // player's balance is under the limit.
    if (currentSate != CoinTowerState::NoCoinTower ||
        premiumCurrencyCollectCounter != PREMIUM_COINS_FOR_TOWER || IsBlockedTowerCoinTrigger(data_id) ||
        PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency) >= MAX_PRIMARY_CURRENCY_FOR_TOWER)
        return;
    // Cleared before the coin is brought, so the next count starts from zero.
    premiumCurrencyCollectCounter = 0;
    BringTowerCoin();
}

void CoinTowerCreator::BringTowerCoin() {
    // As with the replacement coins, a set hook takes over the whole step.
    if (bringTowerCoin) {
        bringTowerCoin();
        return;
    }
    Machine* machine = MachineManager::IsMachineLoaded() ? MachineManager::CurrentMachine() : nullptr;
    const engine::GameObject* tower_coin = machine ? machine->GetCoinTemplateByID(TOWER_COIN_ID) : nullptr;
    if (!tower_coin) {
        engine::Log::Warning(std::string("Coin tower: the machine has no coin ") + TOWER_COIN_ID);
        return;
    }
    // Turns a basic coin already on the field into the tower coin, so no extra coin is dropped in.
    if (!CoinConverter::convert_random_coin_to_specific_special(tower_coin, CoinSpawnType::Normal))
        engine::Log::Info("Coin tower: no basic coin on the field to become the tower coin");
}
