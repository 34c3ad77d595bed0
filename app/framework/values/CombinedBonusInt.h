#pragma once
#include <string>
#include <vector>

#include "app/framework/values/Bonus.h"

/// The sum of several integer bonuses: value and level are summed on each read, and a level change of
/// any of them raises this value's level event with the summed level. The bonuses must outlive it.
class CombinedBonusInt : public NamedValue<int> {
public:
    CombinedBonusInt(std::string name, std::vector<Bonus<int>*> bonuses);
    ~CombinedBonusInt() override;
    CombinedBonusInt(const CombinedBonusInt&) = delete;
    CombinedBonusInt& operator=(const CombinedBonusInt&) = delete;

    int Value() const override;
    int Level() const;
    std::string ToString() const;

    engine::Event<int> on_level_changed_event;

private:
    std::vector<Bonus<int>*> m_bonuses;
    std::vector<engine::ListenerKey> m_listener_keys;
};
