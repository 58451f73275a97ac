#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/data/node.h"

namespace engine {

// The data folder: settings.xml, and the scenes, templates and constants of every other file but those in text/.
// Each file is parsed once, and each scene and template expanded when it is first asked for.
class Content {
public:
    // What a scene or template names, also through the templates that it can make.
    struct Needs {
        std::unordered_set<Name> pictures;
        std::unordered_set<Name> classes;
        std::unordered_set<const Node*> sources;  // scenes, templates and pool items
    };

    Content() = default;
    explicit Content(std::string folder);
    // One more file, given as text.
    void Add(Name file, std::string_view xml);

    const std::string& folder() const { return folder_; }
    std::optional<std::string> ReadFile(const std::string& relativePath) const;

    // An <object> element with every use, repeat and parameter worked out. A DataError when there is none.
    const Node& Scene(Name name);
    const Node& Prepared(Name templateId);
    // Frees every expansion but this scene's. Nothing may still point into them, as a pool does to its items.
    void ForgetAllBut(Name scene);
    bool HasTemplate(Name id) const { return templates_.contains(id); }
    const Location& WhereDefined(Name templateId) const { return templates_.at(templateId).where; }
    std::vector<Name> SceneNames() const;
    std::vector<Name> TemplateIds() const;
    std::string Constant(Name id);

    // From settings.xml: the text of a child of its root, empty when absent.
    std::string_view Setting(Name name) const;
    Name SceneAt(int buildIndex) const;
    int SortingLayer(std::string_view name) const;
    int ColliderLayer(std::string_view name) const;

    // Logs "file:line: what" as an error, once.
    void Fault(const Location& where, std::string_view what);
    const std::vector<std::string>& faults() const { return faults_; }
    // The same, for a file that could not be read at all, so that whatever it holds is missing.
    void Unreadable(const Location& where, std::string_view what);
    const std::vector<std::string>& unreadable() const { return unreadable_; }

    // Builds and binds a scene or an item without running it, so that its faults are found, and adds what it needs.
    void Survey(const Node& source, Needs& needs);
    // Where a loader that builds `source` anyway can note what it needs, to save Survey from building it again.
    Needs& NotesOn(const Node& source) { return surveyed_[&source]; }
    // Checks the settings and constants, surveys every scene, and returns what they need.
    Needs Check();
    // After Check: the templates that nothing leads to, and which it therefore could not check.
    std::vector<Name> UnusedTemplates() const;

    // Set by whoever knows the pictures; without it, any name passes.
    std::function<bool(Name)> pictureExists;

private:
    friend class Expander;
    int IndexIn(Name setting, std::string_view name) const;

    std::string folder_;
    Node settings_;
    std::unordered_map<Name, Node> scenes_;
    std::unordered_map<Name, Node> templates_;
    std::unordered_map<Name, Node> constants_;
    std::unordered_map<Name, Node> preparedScenes_;
    std::unordered_map<Name, Node> preparedTemplates_;
    std::map<const Node*, Needs> surveyed_;
    std::unordered_set<Name> usedTemplates_;
    std::vector<std::string> faults_;
    std::vector<std::string> unreadable_;
};

}  // namespace engine
