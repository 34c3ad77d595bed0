#pragma once
#include <string>
#include <vector>

/// Checks of the loaded tables beyond the editors' three: every id one table names in another exists,
/// and the tables hold what the game needs to play (ten drawable quest groups, seven dash days, eight VIP
/// levels, six cash rows in store-product order, six piggy banks, ten nine-badge themes, five machine
/// themes, an upgrade row for every upgrade read, XP requirements of at least 1). Each problem is logged
/// as an error and returned, naming the offending rows.
class ConfigTableAudit {
public:
    static std::vector<std::string> Run();
};
