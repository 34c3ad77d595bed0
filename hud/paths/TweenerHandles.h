#pragma once
#include <vector>

#include "app/framework/resources/UIHelper.h"
#include "engine/core/Core.h"
#include "engine/ui/UITweener.h"

/// Tweener sets held by scene components as weak handles, handed to the tween helpers as the live
/// tweeners only (a destroyed tweener drops out of its set).
struct TweenerHandles {
    using Set = std::vector<engine::Handle<engine::UITweener>>;

    static UIHelper::Tweeners Live(const Set& set) {
        UIHelper::Tweeners live;
        live.reserve(set.size());
        for (const auto& handle : set)
            if (engine::UITweener* tweener = handle.get())
                live.push_back(tweener);
        return live;
    }
};
