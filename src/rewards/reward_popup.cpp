/*
 * Fills and shows the popup for a single reward, and tells through PendingReward markers whether a
 * reward is still waiting on screen.
 */
#include "rewards/reward_popup.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/image.h"
#include "engine/render/text.h"

using namespace engine;

ENGINE_COMPONENT(RewardPopup);
ENGINE_COMPONENT(PendingReward);

namespace {

std::vector<Ref<PendingReward>> markers;
const ProcessState kMarkerState{markers};

}  // namespace

void PendingReward::OnCreated() {
    // Markers whose object is gone are dropped whenever a new one is created, so the list does not
    // grow from scene to scene.
    std::erase_if(markers, [](const Ref<PendingReward>& marker) { return !marker; });
    markers.emplace_back(this);
}

bool PendingReward::Any() {
    // A marker may have been destroyed since it was listed, so the reference is tested before use.
    return std::ranges::any_of(markers, [](const Ref<PendingReward>& marker) { return marker && marker->running(); });
}

void RewardPopup::Bind(Binder& bind) {
    bind.Required("_imgReward", _imgReward);
    bind.Required("_value", _value);
}

void RewardPopup::Fill(Picture picture, int count, float pictureScale) {
    _imgReward->SetPicture(picture);
    // The size comes from the picture just set, so this must follow SetPicture.
    _imgReward->SetNativeSize();
    _imgReward->object().SetLocalScale({pictureScale, pictureScale, 1});
    _value->SetText(std::to_string(count));
}

void RewardPopup::Present(Picture picture, int count, float pictureScale) {
    // Filled before it is shown, so the previous reward does not flash up.
    Fill(picture, count, pictureScale);
    object().Show();
}
