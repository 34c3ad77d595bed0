#pragma once

/// The look of the shop's free-coin button.
enum class FreeCoinCountdownState { Offline = 0, Timing = 1, TimeEnd = 2 };
