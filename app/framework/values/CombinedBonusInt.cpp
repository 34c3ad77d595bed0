/*
 * Adds up several bonuses on demand and stores no total of its own. The constructor listens to
 * each bonus's level event, and the destructor takes those listeners off again because they hold
 * `this`.
 */
#include "app/framework/values/CombinedBonusInt.h"

CombinedBonusInt::CombinedBonusInt(std::string name, std::vector<Bonus<int>*> bonuses)
    : NamedValue<int>(std::move(name)), m_bonuses(std::move(bonuses)) {
    // Nulls go first, so the later loops need no check and each key has the same index as its
    // bonus.
    std::erase(m_bonuses, nullptr);
    // With bonuses at levels 2 and 3, moving the first to 4 raises this event with 7.
    for (Bonus<int>* bonus : m_bonuses)
        m_listener_keys.push_back(
            bonus->on_level_changed_event.Add([this](int) { on_level_changed_event.Raise(Level()); }));
}

CombinedBonusInt::~CombinedBonusInt() {
    for (size_t i = 0; i < m_bonuses.size(); ++i)
        m_bonuses[i]->on_level_changed_event.Remove(m_listener_keys[i]);
}

int CombinedBonusInt::Value() const {
    int sum = 0;
    for (const Bonus<int>* bonus : m_bonuses)
        sum += bonus->Value();
    return sum;
}

int CombinedBonusInt::Level() const {
    int sum = 0;
    for (const Bonus<int>* bonus : m_bonuses)
        sum += bonus->Level();
    return sum;
}

std::string CombinedBonusInt::ToString() const {
    std::string text;
    for (const Bonus<int>* bonus : m_bonuses)
        text += bonus->ToString() + "\n";
    return text + "CombinedBonus<Int32>: Name=" + Name() + ", Value=" + std::to_string(Value()) +
           ", Level=" + std::to_string(Level());
}
