#pragma once
#include "machine/commands/ICommand.h"

/// A command of the celebration queue: it reports when its effect has run to its end.
class ISequenceCommand : public ICommand {
public:
    virtual bool IsDone() const = 0;
    virtual void Reset() = 0;
};
