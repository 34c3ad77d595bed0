#include "app/tutorials/CoinAttackTutorial.h"

void CoinAttackTutorial::ShowDecorations() {
    if (engine::GameObject* frame = IndicatorBackground.get())
        frame->SetActive(true);
    if (engine::GameObject* arrow = upperArrow.get())
        arrow->SetActive(true);
}
