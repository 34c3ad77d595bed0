#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/config/TableTypes.h"
#include "data/rows/QuestData.h"
#include "engine/core/Event.h"

class Chest;

/// One daily quest: a row of the quest table in one slot of the day's set. It listens to its game
/// events while in progress, counts towards its completion value and, once complete, offers its chest.
/// Claiming the chest of a quest with an advance form may turn it into an advance quest with a higher
/// target and a chest of its own. Each quest type is a subclass that says which events it counts
/// (`connect`); `disconnect` drops every listener `connect` added. Main thread only.
class QuestBase {
public:
    /// Raised with the identifier of the chest a claim opens (the main page's pop-out chest listens).
    static inline engine::Event<std::string> OnClaimButtonClickEvent;

    /// The subclass of `data.quest_type`, with its chests made and its listeners connected while in
    /// progress; null for no row or a type outside 1 .. 19.
    static std::unique_ptr<QuestBase> Create(RowPtr<::QuestData> data, int index, int currentValue,
                                             bool isAdvance);

    virtual ~QuestBase();
    QuestBase(const QuestBase&) = delete;
    QuestBase& operator=(const QuestBase&) = delete;

    const RowPtr<::QuestData>& QuestData() const { return m_quest_data; }
    QuestType Type() const { return m_quest_data->quest_type; }
    int Index() const { return m_index; }

    bool IsAdvanceQuest() const { return m_is_advance; }
    /// Sets the form and refreshes the quest's row.
    void set_IsAdvanceQuest(bool value);
    bool IsClaimed() const { return m_is_claimed; }
    /// Sets the claimed flag and refreshes the quest's row.
    void set_IsClaimed(bool value);
    /// Set when the quest turned into an advance quest and the page has not played the effect yet.
    bool ShowUpgradeEffect = false;

    /// `advance_quest_target` in the advance form, else `target`.
    int CompleteValue() const;
    bool IsComplete() const { return m_current_value >= CompleteValue(); }
    /// Progress as a fraction of the completion value (0 for a completion value of 0 or less).
    float FillValue() const;
    int CurrentValue() const { return m_current_value; }
    /// The progress rule: dropped below level 3 while tutorials are enabled, cut to the completion
    /// value; reaching it completes the quest (its listeners go, its chest is offered).
    void set_CurrentValue(int value);
    void force_completion() { set_CurrentValue(CompleteValue()); }

    /// The chest of the current form, of the normal form and of the advance form; null when none.
    Chest* CurrentChest() const;
    Chest* ChestNormal() const { return m_chest_normal.get(); }
    Chest* ChestAdvance() const { return m_chest_advance.get(); }
    const std::shared_ptr<Chest>& CurrentChestShared() const {
        return m_is_advance ? m_chest_advance : m_chest_normal;
    }
    /// The identifier the current form's chest is saved under ("{quest id}Normal_{chest id}" or the
    /// Advance form); empty when the form has no chest.
    std::string CurrentChestIdentifier() const;
    const std::string& RewardNormalChestID() const { return m_quest_data->chest_id; }
    const std::string& RewardAdvanceChestID() const { return m_quest_data->advance_quest_chest_id; }

    /// Claims the current form's chest: raises the claim event, marks the quest claimed, opens the chest
    /// and may turn the quest into its advance form. A quest that is not complete, or already claimed,
    /// claims nothing.
    void OnClaimRewardButtonClik();

    /// Tears down both chests (their saved rows go), forgets them and removes the listeners.
    void Teardown();

    /// Turns a quest with `advance_quest_probability` p (percent) when the drawn integer r in 1 .. 100
    /// satisfies r <= p, so p of the 100 outcomes turn: 100 always, 0 never.
    static bool AdvanceDrawTurns(float probability, int drawn);

protected:
    QuestBase(RowPtr<::QuestData> data, int index);

    /// Subscribes the quest's listeners to its game events (with `Listen`).
    virtual void connect() = 0;
    /// Removes every listener `connect` added; removing none is fine.
    virtual void disconnect();

    /// Adds `listener` to `event` until the next `disconnect`. A raise runs the listeners it started
    /// with, so a listener removed during one (a rollover frees this quest in the middle of the same
    /// per-second tick, a completion disconnects it) is skipped through the connection's token.
    template <class... Args, class Listener>
    void Listen(engine::Event<Args...>& event, Listener&& listener) {
        if (!m_connection)
            m_connection = std::make_shared<bool>(true);
        std::weak_ptr<bool> connection = m_connection;
        const engine::ListenerKey key = event.Add(typename engine::Event<Args...>::Function(
            [connection, listener = std::forward<Listener>(listener)](Args... args) mutable {
                if (!connection.expired())
                    listener(args...);
            }));
        m_disconnects.push_back([&event, key] { event.Remove(key); });
    }
    /// `CurrentValue` + amount.
    void AddProgress(int amount) { set_CurrentValue(m_current_value + amount); }

private:
    void Initialize(int currentValue, bool isAdvance);
    void Complete();
    void RefreshRow() const;

    RowPtr<::QuestData> m_quest_data;
    int m_index = 0;
    int m_current_value = 0;
    bool m_is_claimed = false;
    bool m_is_advance = false;
    bool m_connected = false;
    std::shared_ptr<Chest> m_chest_normal;
    std::shared_ptr<Chest> m_chest_advance;
    std::vector<std::function<void()>> m_disconnects;
    /// Lives while the listeners `connect` added are connected (gone at `disconnect` and with the quest).
    std::shared_ptr<bool> m_connection;
};
