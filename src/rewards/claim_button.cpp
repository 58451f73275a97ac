/*
 * Sets the look, pulse and sound shared by the reward panels' claim buttons.
 */
#include "rewards/claim_button.h"

#include "engine/engine.h"
#include "shell/audio_control.h"
#include "shell/localisation.h"

using namespace engine;

void ClaimLooks::Bind(Binder& bind) {
    bind.Required("_btClaimSpr", _btClaimSpr);
    bind.Required("_btClaimSprVN", _btClaimSprVN);
    bind.Required("_btClaimSprJP", _btClaimSprJP);
}

void ClaimLooks::Show(Graphic& button, bool claimable) const {
    // Each language has a pair of pictures, with the claimable one at 0 and the idle one at 1.
    button.SetPicture(CustomLocalization::ByLanguage(_btClaimSpr, _btClaimSprVN, _btClaimSprJP)[claimable ? 0 : 1]);
}

void SetPulsing(Animator& pulse, bool pulsing) {
    pulse.SetEnabled(pulsing);
    // A pulse can be stopped in mid-swing, so the scale is put back to 1.
    if (!pulsing) pulse.object().SetLocalScale(Vec3(1));
}

void SetAvailable(Animator& pulse, bool available) {
    SetPulsing(pulse, available);
    pulse.object().opacity = available ? 1 : kSpentTint.a;
}

void PlayClaimSound() { audioControl::Instance->SoundEff(audioControl::kClaim); }
