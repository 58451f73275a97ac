#include "playtest/check.h"

#include "engine/data/content.h"
#include "playtest/session.h"

namespace playtest {
namespace {

// The program makes this template itself, so no scene leads to it.
void CheckProfileNotice(Session& session, engine::Content::Needs& needs) {
    engine::Content& content = session.app().content();
    const std::string_view notice = content.Setting("profileNotice");
    if (content.HasTemplate(notice)) content.Survey(content.Prepared(notice), needs);
}

// The scenes that the settings and the code load, so that none is found missing only when a player reaches it.
void CheckScenes(Session& session) {
    for (const std::string& missing : engine::App::MissingScenes(session.app().content())) platform::LogError(missing);
}

// Binding reports what a single element can get wrong. A rule that spans elements or files is a row here.
using Rule = void (*)(Session&);
constexpr Rule kRules[] = {
    CheckTexts,
    CheckAssets,
    CheckScenes,
};

void NoteUnused(const engine::Content& content, const engine::Content::Needs& needs) {
    std::string unused;
    for (const auto& [name, factory] : engine::RegisteredComponents()) {
        if (!needs.classes.contains(name)) unused += " " + name.str();
    }
    if (!unused.empty()) platform::LogWarning("note: no scene uses the classes" + unused);
    unused.clear();
    for (const engine::Name id : content.UnusedTemplates()) unused += " " + id.str();
    if (!unused.empty()) platform::LogWarning("note: no scene uses the templates" + unused);
}

}  // namespace

void Check(Session& session) {
    // A file that could not be read would be missed in a thousand places, and its own fault lost among those.
    if (!session.app().content().faults().empty()) return;
    engine::Content::Needs needs = session.app().content().Check();
    for (const Rule rule : kRules) engine::Guarded([&] { rule(session); });
    engine::Guarded([&] { CheckProfileNotice(session, needs); });
    engine::Guarded([&] { CheckLevels(session, needs); });
    NoteUnused(session.app().content(), needs);
}

}  // namespace playtest
