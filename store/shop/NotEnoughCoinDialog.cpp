#include "store/shop/NotEnoughCoinDialog.h"

#include "app/gui/GUIManager.h"
#include "engine/tween/Tweens.h"

void NotEnoughCoinDialog::Show() {
    ++m_show_count;
    ShowInternal(nullptr);
    GUIManager::PlayGUISound(GUIManager::OutOfCoinClip(), 1.0f, 1.0f);
    if (engine::Transform* w = window.get()) {
        engine::Tweens::Kill(w);
        w->set_localScale(engine::Vector3::zero());
        engine::Tweens::Scale(w, 1.0f, SHOW_SECONDS)->SetEase(engine::Ease::OutBack);
    }
}

void NotEnoughCoinDialog::AttemptInitializeGUIPopup() {
    GUIPopup::AttemptInitializeGUIPopup();
    if (engine::UIButton* shop = button_Shop.get())
        shop->onClick.Add(this, &NotEnoughCoinDialog::OnShopClick);
}

void NotEnoughCoinDialog::OnShopClick() {
    // The shop opens over the machine once this dialog has gone.
    HideGUIPopup([] {
        if (GUIManager* gui = GUIManager::Instance())
            gui->OnPrimaryCurrencyClick();
    });
}
