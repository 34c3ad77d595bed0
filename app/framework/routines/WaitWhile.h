#pragma once
#include <functional>

#include "app/framework/routines/CustomYieldInstruction.h"

/// Keeps a routine waiting while the predicate holds.
class WaitWhile : public CustomYieldInstruction {
public:
    explicit WaitWhile(std::function<bool()> predicate) : m_Predicate(std::move(predicate)) {}
    bool keepWaiting() override { return m_Predicate && m_Predicate(); }

private:
    std::function<bool()> m_Predicate;
};
