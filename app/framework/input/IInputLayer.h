#pragma once
#include <vector>

class TouchResult;

/// A layer of input that may stop the frame's touch processing before any raycast.
class IInputLayer {
public:
    virtual ~IInputLayer() = default;
    virtual bool should_continue_processing(const std::vector<TouchResult>& list) = 0;
};
