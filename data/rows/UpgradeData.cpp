/*
 * Maps upgrade rows to their fields and turns their two semicolon lists into numbers on demand.
 * Schema ties columns to the raw strings, and Amounts and DisplayAmounts parse those strings on
 * first use.
 */
#include "data/rows/UpgradeData.h"

#include "data/screens/ListCell.h"

const RowSchema<UpgradeData>& UpgradeData::Schema() {
    static const RowSchema<UpgradeData> schema = RowSchema<UpgradeData>()
                                                     .Add("id", &UpgradeData::id)
                                                     .Add("type", &UpgradeData::type)
                                                     .Add("cost_type", &UpgradeData::cost_type)
                                                     .Add("amount", &UpgradeData::amount)
                                                     .Add("display_amount", &UpgradeData::display_amount)
                                                     .Add("upgrade_desc", &UpgradeData::upgrade_desc)
                                                     .Add("final_desc", &UpgradeData::final_desc)
                                                     .Add("description", &UpgradeData::description);
    return schema;
}

const std::vector<float>& UpgradeData::Amounts() const {
    // "1;1.5;2" becomes 1, 1.5 and 2. The result is kept, so a later change to `amount` is not
    // picked up.
    if (!m_amounts)
        m_amounts = ListCell::ParseFloats(amount, ';', "UpgradeData " + std::to_string(id) + " amount");
    return *m_amounts;
}

const std::vector<float>& UpgradeData::DisplayAmounts() const {
    // Held apart from m_amounts, so reading one list does not parse the other.
    if (!m_display_amounts)
        m_display_amounts = ListCell::ParseFloats(display_amount, ';',
                                                  "UpgradeData " + std::to_string(id) + " display_amount");
    return *m_display_amounts;
}
