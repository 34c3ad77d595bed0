/*
 * Turns one VIP table row into a header and a column of benefit rows. Each display refills the
 * rows from the top, reusing those made earlier, cloning the template when they run out and hiding
 * the surplus. m_used marks how far the current display has got in m_contents, so it has to be
 * reset before the first row is added.
 */
#include "data/screens/VIPListItem.h"

#include <algorithm>

#include "data/config/DataManager.h"
#include "data/screens/VIPContent.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace {

// Local x given to the name label; the header's x is worked out from it.
constexpr float kNameX = 40.0f;
constexpr float kIconGap = 40.0f;

// A price of "4.99" gives "$4.99 Piggy Bank". The name must contain "{0}": if the search failed,
// replace would throw.
std::string PiggyBankTitle(const std::string& price) {
    std::string title = VIPListItem::Name_PiggyBank;
    title.replace(title.find("{0}"), 3, price);
    return title;
}

}  // namespace

// A null row returns before anything is touched, so the item keeps what it showed before.
void VIPListItem::SetDisplay(const RowPtr<VIPData>& row) {
    if (!row)
        return;
    LayOutHeader(*row);
    // Starts the list with this item's own template on the first display, and again if the first
    // entry is some other row.
    if (m_contents.empty() || m_contents.front().get() != vipContentTemplate.get())
        m_contents.assign(1, vipContentTemplate);
    m_used = 0;

    auto add = [this](const std::string& name, const std::string& value, bool background) {
        if (VIPContent* content = NextContent())
            content->SetDisplay(name, value, background);
    };
    // Six fixed rows come first, with the background on every second one; the piggy bank rows
    // follow.
    add(Name_DailyBonus, std::to_string(row->daily_bonus) + " Coins", false);
    add(Name_CoinPackages, row->coin_packages_text, true);
    add(Name_UpgradeReward, row->upgrade_reward, false);
    add(Name_DailyQuest, row->daily_quest, true);
    add(Name_BonusCoin, row->bonus_coin_text, false);
    add(Name_MegaPushCoin, row->megapush_coin_text, true);

    // One free piggy bank per count, priced by the piggy table; a count beyond the table is cut to it.
    const auto& pigs = DataManager::pigDataList;
    // A negative count is taken as 0. A count of 5 with four table rows is logged and cut to 4,
    // which keeps the index below within the table.
    int piggies = std::max(row->piggy_bank, 0);
    if (piggies > static_cast<int>(pigs.size())) {
        engine::Log::Warning("VIPListItem: VIP " + row->name + " lists " + std::to_string(piggies) +
                             " piggy banks; the piggy table has " + std::to_string(pigs.size()));
        piggies = static_cast<int>(pigs.size());
    }
    for (int i = 0; i < piggies; ++i) {
        const auto& pig = pigs[static_cast<size_t>(i)];
        // An empty table entry still gets its row, with an empty price in the title.
        add(PiggyBankTitle(pig ? pig->dollor_price : std::string()), "Free", i % 2 == 1);
    }
    // One piggy bank leaves two blank rows to add, and three or more leave none, so a display asks
    // for at least nine rows.
    for (int i = 0; i < kMinPiggyRows - piggies; ++i)
        add("", "", i % 2 == 1);

    // Rows left over from an earlier, longer display.
    for (size_t i = m_used; i < m_contents.size(); ++i)
        if (VIPContent* content = m_contents[i].get())
            content->gameObject()->SetActive(false);
    // Laid out last, when it is settled which rows are active.
    if (engine::UIGrid* g = grid.get())
        g->Reposition();
}

// Places the header to the left of the name by half the printed width plus a gap. The text must be
// set before the width is measured, or the width would belong to the old name.
void VIPListItem::LayOutHeader(const VIPData& row) {
    if (engine::UISprite* sprite = sprite_icon.get())
        sprite->set_spriteName(row.icon);
    engine::UILabel* label = label_name.get();
    if (!label)
        return;
    label->set_text(row.name + " Benefits");
    engine::Transform* t = label->transform();
    engine::Vector3 position = t->localPosition();
    position.x = kNameX;
    t->set_localPosition(position);
    const float label_width = label->printedSize().x;
    if (engine::Transform* header = vipItem.get()) {
        engine::Vector3 p = header->localPosition();
        // A width of 201 halves to 100.5 and is cut to 100, so x is 40 - 100 - 40 = -100. The cut
        // keeps the offset in whole units.
        p.x = position.x - static_cast<float>(static_cast<int>(label_width / 2.0f)) - kIconGap;
        header->set_localPosition(p);
    }
}

// Hands out the next row, an existing one first. A slot whose row is gone still counts as used and
// yields null, which the caller skips.
VIPContent* VIPListItem::NextContent() {
    if (m_used < m_contents.size()) {
        VIPContent* content = m_contents[m_used++].get();
        if (content)
            content->gameObject()->SetActive(true);
        return content;
    }
    VIPContent* original = vipContentTemplate.get();
    engine::UIGrid* g = grid.get();
    engine::Scene* scene = gameObject()->scene();
    if (!original || !g || !scene) {
        engine::Log::Warning("VIPListItem: no content template or grid; a benefit row is left out");
        return nullptr;
    }
    // Reached only when m_used equals the size of m_contents; adding the clone and raising m_used
    // keeps the two equal.
    VIPContent* clone = scene->Instantiate(original, g->transform());
    clone->transform()->set_localScale(engine::Vector3::one());
    clone->gameObject()->SetActive(true);
    m_contents.emplace_back(clone);
    ++m_used;
    return clone;
}
