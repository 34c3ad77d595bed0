/*
 * Shows short-lived number labels taken from a pool that Initialize builds once from an instance
 * of the template. CreateNewPopup takes a free label, records it in m_floating, moves it under
 * this object and starts it; Update later hands faded labels to Recycle, which drops them from the
 * list and returns them to the pool. Until a pool exists, requests are ignored.
 */
#include "hud/page/PopupNumberManager.h"

#include <algorithm>

#include "hud/page/PopupNumber.h"

void PopupNumberManager::Initialize() {
    if (m_pool)
        return;
    const PopupNumber* number_template = popupNumberTemplate.get();
    if (!number_template) {
        engine::Log::Warning("PopupNumberManager: no number template");
        return;
    }
    engine::Transform* parking = PopupNumberPool ? PopupNumberPool.get() : transform();
    PopupNumber* source = gameObject()->scene()->Instantiate(number_template, parking);
    if (!source)
        return;
    m_pool.pool = std::make_unique<SceneObjectPool<PopupNumber>>(source, INITIAL_POOL_SIZE, MAX_POOL_SIZE);
}

int PopupNumberManager::FloatingCount() const {
    return static_cast<int>(
        std::count_if(m_floating.begin(), m_floating.end(),
                      [](const engine::Handle<PopupNumber>& n) { return static_cast<bool>(n); }));
}

void PopupNumberManager::CreateNewPopup(const engine::Vector3& popupCreationPoint,
                                        const std::string& textToDisplay, const engine::Color& textColor,
                                        float size) {
    if (!m_pool)
        return;
    // Handles that no longer point to a label go first, so the list does not fill up with dead
    // entries.
    std::erase_if(m_floating, [](const engine::Handle<PopupNumber>& n) { return !n; });
    // At the cap every label floats: the number is left out (the pool would only warn).
    if (m_pool->IsFull() && FloatingCount() >= m_pool->PoolSize())
        return;
    PopupNumber* number = m_pool->GetFree();
    if (!number)
        return;
    m_floating.emplace_back(number);
    number->transform()->SetParent(transform(), false);
    number->gameObject()->SetActive(true);
    number->Actuate(textToDisplay, textColor);
    number->set_enabled(true);
    // The requested height only picks the band: -250 is above -300 and gives -330, while -300
    // itself is not above it and gives -530.
    number->transform()->set_localPosition(
        {popupCreationPoint.x, BandHeight(popupCreationPoint.y), popupCreationPoint.z});
    number->transform()->set_localRotation(engine::Quaternion::identity());
    // A size of exactly 0 asks for the default scale.
    const float scale = size == 0.0f ? DefaultPopupLocalScale : size;
    number->transform()->set_localScale({scale, scale, scale});
}

void PopupNumberManager::Recycle(PopupNumber* number) {
    if (!number || !m_pool)
        return;
    // The label leaves the list before the pool gets it back, so Update no longer looks at a label
    // that is free.
    std::erase_if(m_floating,
                  [number](const engine::Handle<PopupNumber>& n) { return !n || n.get() == number; });
    m_pool->Recycle(number);
}

void PopupNumberManager::Update() {
    if (m_floating.empty())
        return;
    // A snapshot: recycling edits the list.
    const std::vector<engine::Handle<PopupNumber>> floating = m_floating;
    for (const auto& handle : floating)
        if (PopupNumber* number = handle.get(); number && number->IsFaded())
            Recycle(number);
}

void PopupNumberManager::OnDestroy() {
    FloatingNumbers::OnDestroy();
    m_floating.clear();
    m_pool.pool.reset();
}
