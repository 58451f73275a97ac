/*
 * Fits texts and pictures to the display language through CustomLocalization. The text component
 * writes its words on creation, on its first frame and on each later enabling, while the image
 * component chooses its picture on enabling. Neither watches for a change of language while it
 * stays enabled.
 */
#include "shell/localised_widgets.h"

#include "engine/data/binder.h"
#include "engine/render/text.h"
#include "shell/localisation.h"

using namespace engine;

ENGINE_COMPONENT(UICustomLocalize);
ENGINE_COMPONENT(ChangeLocalImage);

void UICustomLocalize::Bind(Binder& bind) {
    bind.Optional("key", key);
    bind.Action("OnLocalize", &UICustomLocalize::OnLocalize);
}

// A panel can be drawn before its first frame: the pause that comes with the background, for as long as that lasts.
void UICustomLocalize::OnCreated() { OnLocalize(); }

void UICustomLocalize::OnEnabled() {
    // Before the first frame, OnCreated and OnFirstFrame see to the text; afterwards this picks up
    // a language changed while the object was off.
    if (mStarted) OnLocalize();
}

void UICustomLocalize::OnFirstFrame() {
    mStarted = true;
    OnLocalize();
}

void UICustomLocalize::OnLocalize() {
    if (!key.empty()) SetValue(CustomLocalization::Get(key));
}

void UICustomLocalize::SetValue(const std::string& value) {
    Text* text = object().TryGet<Text>();
    // An object without a Text, or an empty value, is left as it is.
    if (text != nullptr && !value.empty()) text->SetText(value);
}

void ChangeLocalImage::Bind(Binder& bind) {
    bind.Required("_thisImage", _thisImage);
    bind.Required("_default", _default);
    bind.Required("_vietnamese", _vietnamese);
    bind.Required("_japan", _japan);
}

void ChangeLocalImage::OnEnabled() {
    // A language other than these three keeps the picture already there.
    const std::string& language = CustomLocalization::language();
    if (language == CustomLocalization::kEnglish) _thisImage->SetPicture(_default);
    if (language == CustomLocalization::kVietnamese) _thisImage->SetPicture(_vietnamese);
    if (language == CustomLocalization::kJapanese) _thisImage->SetPicture(_japan);
}
