#pragma once

/// Something that can be run once asked.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Excute() = 0;
};
