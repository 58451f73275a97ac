/*
 * Loads a folder of XML files into scenes, templates, constants and settings, and expands and
 * checks them on request. The constructor passes each file's text to Add, which has a FileReader
 * turn it into Nodes that know their line and then files these in maps by name. Scene and Prepared
 * run an Expander over a stored Node at the first request and keep the result for later ones.
 * Faults in the data go through Fault, which logs them and lets the work go on, while asking for
 * an undefined scene or template throws a DataError.
 */
#include "engine/data/content.h"

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>
#include <utility>

#include "engine/core/error.h"
#include "engine/core/format.h"
#include "engine/data/expander.h"
#include "engine/data/loader.h"
#include "engine/data/parse.h"
#include "engine/data/xml_rules.h"
#include "platform/log.h"
#include "platform/whole_file.h"

namespace engine {
namespace {

constexpr std::string_view kSettings[] = {"scenes",    "sortingLayers", "colliderLayers",
                                          "storeHost", "appId",         "profileNotice"};

// Turns one file into nodes that know their lines.
class FileReader {
public:
    FileReader(Content& content, Name file, std::string_view xml) : content_(content), file_(file), xml_(xml) {}

    // Nothing, if the file cannot be read; then its one fault stands alone.
    std::optional<Node> Read() {
        pugi::xml_document document;
        if (const auto fault = ParseXml(document, xml_)) {
            content_.Unreadable(Locate(fault->offset), fault->what);
            return std::nullopt;
        }
        // The first root is converted before its sibling is located, because Locate can only count
        // lines forwards. A second root is a fault, but the first is still used.
        Node root = Convert(document.document_element());
        if (const auto second = document.document_element().next_sibling())
            content_.Fault(Locate(second.offset_debug()), "the file has a second root element");
        return root;
    }

private:
    // Offsets come in rising order.
    Location Locate(std::ptrdiff_t offset) {
        const std::ptrdiff_t end = std::clamp<std::ptrdiff_t>(offset, counted_, std::ssize(xml_));
        line_ += static_cast<int>(std::count(xml_.begin() + counted_, xml_.begin() + end, '\n'));
        counted_ = end;
        return {file_, line_};
    }

    Node Convert(pugi::xml_node element) {
        // The line is taken before the children are visited, which keeps the offsets rising.
        Node node{.tag = element.name(), .where = Locate(element.offset_debug())};
        for (const auto attribute : element.attributes()) {
            // The search comes before the append, or every attribute would find itself. A repeated
            // attribute is reported but stays in the list.
            if (node.Find(attribute.name()) != nullptr)
                content_.Fault(node.where, Format("the attribute {} is given twice", attribute.name()));
            node.attributes.push_back({attribute.name(), attribute.value(), node.where});
        }
        for (const auto child : element.children()) {
            if (child.type() == pugi::node_element)
                node.children.push_back(Convert(child));
            else
                node.text += child.value();
        }
        // Pieces of text between child elements have been joined by now. Trimming them first keeps
        // mere indentation from counting as text below.
        node.text = std::string(Trim(node.text));
        // Elsewhere, text is what a lost bracket leaves behind.
        if (!node.text.empty() && node.tag != "const" && std::string_view(element.parent().name()) != "settings")
            content_.Fault(node.where, Format("<{}> cannot hold text", node.tag.str()));
        return node;
    }

    Content& content_;
    Name file_;
    std::string_view xml_;
    std::ptrdiff_t counted_ = 0;
    int line_ = 1;
};

void RefuseAttributes(Content& content, const Node& element, Name allowed = {}) {
    for (const auto& attribute : element.attributes)
        if (attribute.name != allowed)
            content.Fault(element.where, Format("<{}> has no attribute {}", element.tag.str(), attribute.name.str()));
}

// A setting or a constant.
void RequireOnlyText(Content& content, const Node& element, Name allowed = {}) {
    RefuseAttributes(content, element, allowed);
    for (const Node& child : element.children)
        content.Fault(child.where, Format("<{}> cannot hold <{}>", element.tag.str(), child.tag.str()));
}

// Setting gives the same empty text for an absent element and an empty one, so both count as
// lacking. One fault names them all.
void RequireEverySetting(Content& content, const Node& settings) {
    std::string missing;
    for (const std::string_view setting : kSettings)
        if (content.Setting(setting).empty()) missing += Format(" <{}>", setting);
    if (!missing.empty()) content.Fault(settings.where, "the settings lack" + missing);
}

void CheckSettings(Content& content, const Node& settings) {
    for (const Node& setting : settings.children) {
        const auto fault = [&](std::string_view what) {
            content.Fault(setting.where, Format("<{}> {}", setting.tag.str(), what));
        };
        RequireOnlyText(content, setting);
        if (std::ranges::count(kSettings, setting.tag.str()) == 0) fault("is no setting");
        // Compares addresses: find gives the first child with this tag, so any later one is a
        // repeat. Of two <appId> elements the second is reported, and Setting goes on using the
        // first.
        if (&setting != &*std::ranges::find(settings.children, setting.tag, &Node::tag)) fault("is given twice");
        if (setting.tag == "profileNotice" && !content.HasTemplate(setting.text))
            fault(Format("names no template '{}'", setting.text));
        if (setting.tag != "scenes") continue;
        for (const std::string_view scene : Words(setting.text))
            if (std::ranges::count(content.SceneNames(), Name(scene)) == 0) fault(Format("names no scene '{}'", scene));
    }
}

// The maps have no fixed order, so sorting by text makes surveys and reports run in the same order
// each time.
std::vector<Name> SortedKeys(const std::unordered_map<Name, Node>& nodes) {
    std::vector<Name> names;
    for (const auto& entry : nodes) names.push_back(entry.first);
    std::ranges::sort(names, {}, &Name::str);
    return names;
}

}  // namespace

Content::Content(std::string folder) : folder_(std::move(folder)) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_)) {
        // The generic form has forward slashes on every platform, which the test for "text/" and
        // the names in faults rely on.
        const std::string file = entry.path().lexically_relative(folder_).generic_string();
        if (file.ends_with(".xml") && !file.starts_with("text/")) files.push_back(file);
    }
    // A directory is listed in no particular order. Sorting decides which of two equal definitions
    // comes first, and so which one is kept.
    std::ranges::sort(files);
    for (const std::string& file : files) {
        if (const auto xml = ReadFile(file)) {
            Add("data/" + file, *xml);
        } else {
            Unreadable({"data/" + file, 1}, "the file cannot be read");
        }
    }
}

std::optional<std::string> Content::ReadFile(const std::string& relativePath) const {
    return platform::ReadWholeFile(folder_ + '/' + relativePath);
}

void Content::Add(Name file, std::string_view xml) {
    auto root = FileReader(*this, file, xml).Read();
    if (!root) return;
    RefuseAttributes(*this, *root);
    if (root->tag == "settings") {
        // An empty tag means that no settings have been stored yet. A second settings file is
        // reported and dropped, not merged.
        if (!settings_.tag.empty()) return Fault(root->where, "there are settings in " + settings_.where.file.str());
        settings_ = std::move(*root);
        return;
    }
    if (root->tag != "data") return Fault(root->where, "the root element must be <data>");

    // The first definition of a name wins, since try_emplace changes nothing when the key is
    // taken. Each kind has its own map, so a scene and a template may share a name.
    for (Node& entry : root->children) {
        const Location where = entry.where;
        // An unknown tag also ends up at the constants here, but is refused below before anything
        // is stored.
        auto* known = entry.tag == "scene" ? &scenes_ : entry.tag == "template" ? &templates_ : &constants_;
        const Name name = entry.Value(known == &scenes_ ? "name" : "id");
        if (entry.tag == "const") RequireOnlyText(*this, entry, "id");
        if (known == &constants_ && entry.tag != "const")
            Fault(where, Format("<{}> is no scene, template or const", entry.tag.str()));
        else if (name.empty())
            Fault(where, "a scene needs a name, and a template or const an id");
        else if (const auto [first, added] = known->try_emplace(name, std::move(entry)); !added)
            Fault(where, Format("'{}' is already defined in {}", name.str(), first->second.where.file.str()));
    }
}

// The reference stays good while other scenes are added, as an unordered_map does not move its
// elements, and ends when ForgetAllBut drops the scene. A scene whose expansion failed is kept
// too, as a bare element, so it is not tried again.
const Node& Content::Scene(Name name) {
    if (const auto prepared = preparedScenes_.find(name); prepared != preparedScenes_.end()) return prepared->second;
    const auto scene = scenes_.find(name);
    if (scene == scenes_.end()) throw DataError(Format("there is no scene '{}'", name.str()));
    return preparedScenes_[name] = Expander(*this).ExpandElement(scene->second);
}

const Node& Content::Prepared(Name templateId) {
    if (const auto prepared = preparedTemplates_.find(templateId); prepared != preparedTemplates_.end())
        return prepared->second;
    const auto definition = templates_.find(templateId);
    if (definition == templates_.end()) throw DataError(Format("there is no template '{}'", templateId.str()));

    auto roots = Expander(*this).ExpandTemplate(definition->second);
    // Expansion can yield no roots, one or several, but callers need exactly one object. An empty
    // object takes the place of anything else and is cached like a good result.
    if (roots.size() != 1 || roots.front().tag != "object") {
        Fault(definition->second.where, "a template that is made at run time must be a single object");
        roots = {Node{.tag = "object"}};
    }
    return preparedTemplates_[templateId] = std::move(roots.front());
}

void Content::ForgetAllBut(Name scene) {
    std::erase_if(preparedScenes_, [scene](const auto& entry) { return entry.first != scene; });
    preparedTemplates_.clear();
    // The notes are keyed by the address of a node. Once nodes are freed, a new one could get an
    // old address and inherit notes that are not its own.
    surveyed_.clear();
}

std::vector<Name> Content::SceneNames() const { return SortedKeys(scenes_); }
std::vector<Name> Content::TemplateIds() const { return SortedKeys(templates_); }
std::string Content::Constant(Name id) { return Expander(*this).ExpandConstant(id); }

// The view points into the stored settings, so it must not outlive this Content.
std::string_view Content::Setting(Name name) const {
    const auto setting = std::ranges::find(settings_.children, name, &Node::tag);
    return setting != settings_.children.end() ? setting->text : std::string_view();
}

Name Content::SceneAt(int buildIndex) const {
    const auto scenes = Words(Setting("scenes"));
    return At(scenes, buildIndex);
}

int Content::IndexIn(Name setting, std::string_view name) const {
    const auto names = Words(Setting(setting));
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) throw DataError(Format("'{}' is not among the {} of the settings", name, setting.str()));
    // Positions count from 0: with the layers Back and Front, Front gives 1.
    return static_cast<int>(found - names.begin());
}

int Content::SortingLayer(std::string_view name) const { return IndexIn("sortingLayers", name); }

int Content::ColliderLayer(std::string_view name) const {
    constexpr int kBitsInMask = 32;
    const int layer = IndexIn("colliderLayers", name);
    // Layers 0 to 31 each fit a bit of the mask, and a 33rd name, at position 32, is refused.
    if (layer >= kBitsInMask) throw DataError("there are too many collider layers");
    return layer;
}

void Content::Unreadable(const Location& where, std::string_view what) {
    unreadable_.push_back(where.Describe(what));
    Fault(where, what);
}

void Content::Fault(const Location& where, std::string_view what) {
    std::string fault = where.Describe(what);
    // A template used in many places meets the same fault each time it is expanded. Place and text
    // together decide what is a repeat.
    if (std::ranges::count(faults_, fault) > 0) return;
    faults_.push_back(fault);
    platform::LogError(fault);
}

// A list of what is still to be surveyed, since templates can lead on to others without end.
void Content::Survey(const Node& source, Needs& needs) {
    std::vector<const Node*> waiting{&source};
    while (!waiting.empty()) {
        const Node* next = waiting.back();
        waiting.pop_back();
        // Also ends cycles. If scene S leads to A and A back to S, the second S is already in the
        // set and is skipped. As Check passes one set for all scenes, a shared template is visited
        // once.
        if (!needs.sources.insert(next).second) continue;
        // An entry that exists already, perhaps through NotesOn, is taken as complete and not
        // built again. The reference into the std::map stays valid even if entries are added
        // during Build.
        const auto [entry, fresh] = surveyed_.try_emplace(next);
        Needs& own = entry->second;
        if (fresh) Loader(*this, &own).Build(*next);
        needs.pictures.insert(own.pictures.begin(), own.pictures.end());
        needs.classes.insert(own.classes.begin(), own.classes.end());
        waiting.insert(waiting.end(), own.sources.begin(), own.sources.end());
    }
}

Content::Needs Content::Check() {
    // Content made without a folder, from text given to Add, may leave settings out.
    if (!folder_.empty()) RequireEverySetting(*this, settings_);
    CheckSettings(*this, settings_);
    for (const Name id : SortedKeys(constants_)) {
        try {
            // The value is dropped; evaluating it brings out faults even in constants that nothing
            // uses.
            Constant(id);
        } catch (const DataError& error) {
            Fault(constants_.at(id).where, error.what());
        }
    }
    Needs needs;
    for (const Name scene : SceneNames()) Survey(Scene(scene), needs);
    return needs;
}

std::vector<Name> Content::UnusedTemplates() const {
    auto unused = TemplateIds();
    // The set is filled by Expander::Use, so the answer means something only after the scenes have
    // been expanded. ForgetAllBut leaves it alone.
    std::erase_if(unused, [this](Name id) { return usedTemplates_.contains(id); });
    return unused;
}

}  // namespace engine
