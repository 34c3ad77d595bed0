#pragma once

/// The counted player resources; coins are the primary currency, cash the premium one.
enum class PlayerResourceType { PrimaryCurrency = 0, PremiumCurrency = 1 };
