#include "store/shop/ShopDialog.h"

#include "engine/tween/Tweens.h"

void ShopDialog::Show(ShopDataType type) {
    m_current_tab = type;
    ShowInternal(nullptr);
    if (engine::UILabel* label = label_Tab.get())
        label->set_text(type == ShopDataType::Cash ? "Cash" : "Coins");
    if (engine::Transform* w = window.get()) {
        engine::Tweens::Kill(w);
        w->set_localScale(engine::Vector3::zero());
        engine::Tweens::Scale(w, 1.0f, SHOW_SECONDS)->SetEase(engine::Ease::OutBack);
    }
}
