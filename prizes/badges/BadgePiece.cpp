/*
 * Holds the state of one board slot and makes its field items. The collection count lives in the
 * preference store and the new-piece marker in the player save, so load reads both places while
 * save writes just the count. Items come from a template found by a path built from board and
 * slot; collecting raises the count and then tells the listeners.
 */
#include "prizes/badges/BadgePiece.h"

#include <cstdio>

#include "app/framework/resources/ResourceRegistry.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Core.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "machine/activators/Active.h"
#include "machine/field/ItemCollectable.h"

namespace {
const std::string kEmpty;
}

BadgePiece::BadgePiece(std::string group_id, int index, RowPtr<BadgeData> data)
    : m_group_id(std::move(group_id)), m_index(index), m_badge_data(std::move(data)) {
    // Reads the member because the parameter has been moved from. Index 0 on board "X" gives
    // "Badge.X_1", unpadded, while the template path pads the same slot to "01".
    m_save_key = "Badge." + m_group_id + "_" + std::to_string(index + 1);
}

const std::string& BadgePiece::Identifier() const {
    return m_badge_data ? m_badge_data->id : kEmpty;
}

std::string BadgePiece::TemplateResourcesPath() const {
    char slot[16];
    std::snprintf(slot, sizeof slot, "%02d", m_index + 1);
    return "Badges/" + m_group_id + "/Badge_" + m_group_id + "_" + slot;
}

std::string BadgePiece::NewBadgeKey() const {
    return "badge." + Identifier() + ".::ShowBadge";
}

void BadgePiece::load() {
    if (engine::PlayerPrefs::HasKey(m_save_key)) {
        set_NumCollected(engine::PlayerPrefs::GetInt(m_save_key, 0));
    } else {
        // Runs only until the preference key exists: the value found, or 0, is written there, and
        // later loads no longer look at the save's count.
        const SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
        set_NumCollected(save ? save->get_int(m_save_key, 0) : 0);
        engine::PlayerPrefs::SetInt(m_save_key, m_num_collected);
    }
    const SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    m_show_new_badge = save && save->get_bool(NewBadgeKey(), false);
    m_loaded = true;
}

void BadgePiece::save() {
    set_NumCollected(m_num_collected);
    engine::PlayerPrefs::SetInt(m_save_key, m_num_collected);
}

void BadgePiece::set_ShowNewBadge(bool show) {
    // An unchanged marker skips the write to the save.
    if (show == m_show_new_badge)
        return;
    m_show_new_badge = show;
    if (SavedDataManager::PlayerSave* save = SavedDataManager::playerSave())
        save->set_bool(NewBadgeKey(), show);
}

float BadgePiece::Weight() const {
    return m_badge_data
               ? static_cast<float>(m_badge_data->GetCurrentWeight(Progression::CurrentPlayerLevel()))
               : 0.0f;
}

ItemCollectable* BadgePiece::create_item(bool display_only) const {
    engine::GameObject* piece_template = ResourceRegistry::FindTemplate(TemplateResourcesPath());
    if (!piece_template)
        return nullptr;
    // This is the shared template's item, so the caller must not place or destroy it.
    if (display_only)
        return piece_template->GetComponent<ItemCollectable>();
    engine::Engine* engine = engine::Engine::Current();
    engine::GameObject* instance = engine ? engine->scene().Instantiate(piece_template) : nullptr;
    if (!instance)
        return nullptr;
    auto* item = instance->GetComponent<ItemCollectable>();
    // Without this the useless instance would stay in the scene with nobody holding it.
    if (!item)
        engine::Object::Destroy(instance);
    return item;
}

ItemCollectable* BadgePiece::try_to_get_item(bool display_only) const {
    ItemCollectable* item = create_item(display_only);
    if (item && !display_only)
        Active::activate_all_activators(item, Active::TriggerType::OnSpawn);
    return item;
}

void BadgePiece::collect_item() {
    // Tested before the increment, so going from 0 to 1 sets the marker and going from 1 to 2
    // leaves it as it is. The event comes last, so listeners read the new count.
    if (m_num_collected == 0)
        set_ShowNewBadge(true);
    ++m_num_collected;
    OnBadgePieceCollectedEvent.Raise();
}
