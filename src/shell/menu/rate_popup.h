#pragma once

#include <vector>

#include "engine/engine.h"

// Asks for a rating: a high one leads to the store, a low one to a word of thanks. Closing destroys the popup.
class starControl : public engine::Component {
public:
    void Bind(engine::Binder& bind) override;
    void clickStar(int index);
    void ClosePopUp() { Par->Destroy(); }

private:
    void OnFirstFrame() override { LightStars(0); }
    void LightStars(int count);

    std::vector<engine::Ref<engine::Object>> starObj;  // the lit stars, from the left
    engine::Ref<engine::Object> FeedBack;
    engine::Ref<engine::Object> khung;  // the frame with the stars
    engine::Ref<engine::Object> Par;    // the root
};
