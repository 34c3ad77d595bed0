// GameHelper's click-listener binding, kept beside the widget it binds: the framework's own sources may
// include nothing of the widgets.
#include "app/framework/helpers/GameHelper.h"
#include "app/widgets/ButtonClickListener.h"
#include "app/widgets/OnButtonClickListener.h"

void GameHelper::InitButtonClickListener(engine::GameObject* object, int buttonId,
                                         OnButtonClickListener* listener) {
    ButtonClickListener* relay = object ? object->GetComponent<ButtonClickListener>() : nullptr;
    if (!relay)
        return;
    relay->buttonId = buttonId;
    // The listener is held weakly, as a component; a listener that is no component cannot be held.
    relay->buttonClickListener = dynamic_cast<engine::Component*>(listener);
}

void GameHelper::InitButtonClickListener(engine::Transform* transform, int buttonId,
                                         OnButtonClickListener* listener) {
    InitButtonClickListener(transform ? transform->gameObject() : nullptr, buttonId, listener);
}

void GameHelper::InitButtonClickListener(engine::Component* component, int buttonId,
                                         OnButtonClickListener* listener) {
    InitButtonClickListener(component ? component->gameObject() : nullptr, buttonId, listener);
}
