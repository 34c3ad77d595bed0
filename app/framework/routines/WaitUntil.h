#pragma once
#include <functional>

#include "app/framework/routines/CustomYieldInstruction.h"

/// Keeps a routine waiting until the predicate holds.
class WaitUntil : public CustomYieldInstruction {
public:
    explicit WaitUntil(std::function<bool()> predicate) : m_Predicate(std::move(predicate)) {}
    bool keepWaiting() override { return !(m_Predicate && m_Predicate()); }

private:
    std::function<bool()> m_Predicate;
};
