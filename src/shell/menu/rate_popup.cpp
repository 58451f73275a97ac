/*
 * Lights the stars up to the pressed one, then branches on the rating. From the threshold up, the
 * popup closes and the store page opens; below it, the feedback takes the place of the star frame.
 */
#include "shell/menu/rate_popup.h"

#include "shell/audio_control.h"
#include "shell/start_up/scenes.h"

using namespace engine;

ENGINE_COMPONENT(starControl);

namespace {
constexpr int kStars = 5;
constexpr int kStarsForStore = 4;
}  // namespace

void starControl::Bind(Binder& bind) {
    bind.Required("starObj", starObj, kStars);
    bind.Required("FeedBack", FeedBack);
    bind.Required("khung", khung);
    bind.Required("Par", Par);
    bind.Action("clickStar", &starControl::clickStar);
    bind.Action("ClosePopUp", &starControl::ClosePopUp);
}

void starControl::clickStar(int index) {
    PlayClick();
    // The index counts from 0: index 3 makes a rating of 4 and leads to the store, index 2 makes 3
    // and does not.
    const int rating = index + 1;
    LightStars(rating);
    if (rating >= kStarsForStore) {
        ClosePopUp();
        OpenStorePage();
    } else {
        FeedBack->Show();
        khung->Hide();
    }
}

void starControl::LightStars(int count) {
    for (int star = 0; star < std::ssize(starObj); ++star) starObj[star]->SetActive(star < count);
}
