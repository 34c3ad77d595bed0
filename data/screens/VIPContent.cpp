/*
 * Copies one benefit row's texts and background state onto its widgets; an unset or dead handle
 * skips just that part of the row.
 */
#include "data/screens/VIPContent.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"

void VIPContent::SetDisplay(const std::string& name, const std::string& value, bool showBackground) {
    if (engine::UILabel* label = label_name.get())
        label->set_text(name);
    if (engine::UILabel* label = label_value.get())
        label->set_text(value);
    if (engine::UITexture* background = texture_background.get())
        background->gameObject()->SetActive(showBackground);
}
