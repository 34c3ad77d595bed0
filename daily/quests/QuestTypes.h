#pragma once
#include <memory>

#include "daily/quests/QuestBase.h"

/// The quest class of `data.quest_type`, not yet initialised; null for a type outside 1 .. 19.
std::unique_ptr<QuestBase> MakeQuestOfType(const RowPtr<::QuestData>& data, int index);

/// Counts minutes played: every `OnTimeChangeEvent` tick counts towards the next minute and the 60th
/// adds one. The partial minute is not saved.
class QuestGameDuration final : public QuestBase {
public:
    QuestGameDuration(RowPtr<::QuestData> data, int index) : QuestBase(std::move(data), index) {}
    int secondsCount = 0;

protected:
    void connect() override;
};
