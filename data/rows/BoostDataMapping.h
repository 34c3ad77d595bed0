#pragma once
#include <string>
#include <utility>

/// Ties a boost row's id to the model and icon that show the boost; the boost registry makes one per
/// boost. Not a table row.
class BoostDataMapping {
public:
    BoostDataMapping(std::string dataID_, std::string modelName_, std::string iconName_)
        : dataID(std::move(dataID_)), modelName(std::move(modelName_)), iconName(std::move(iconName_)) {}

    std::string dataID;
    std::string modelName;
    std::string iconName;
};
