/*
 * Turns a shared instruction into an engine wait whose predicate is false for null.
 */
#include "app/framework/routines/CustomYieldInstruction.h"

engine::WaitWhile CustomYieldInstruction::Await(std::shared_ptr<CustomYieldInstruction> instruction) {
    return engine::WaitWhile{
        [instruction = std::move(instruction)] { return instruction && instruction->MoveNext(); }};
}
