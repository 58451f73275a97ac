/*
 * Turns the attributes and children of one data element into a component's fields. Each look-up
 * marks what it found, so that ReportUnread can fault whatever nobody asked for. A DataError from
 * a reader becomes a fault at the attribute's place, and binding goes on. Operations and action
 * lists are only queued on the loader, while pictures, templates and items are also noted in its
 * needs, if it has any to fill.
 */
#include "engine/data/binder.h"

#include "engine/core/format.h"
#include "engine/data/loader.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"

namespace engine {

Binder::Binder(Loader& loader, const Node& node, Component& component)
    : loader_(loader),
      node_(node),
      component_(component),
      reading_(node.where),
      attributeRead_(node.attributes.size()),
      childRead_(node.children.size()) {}

void Binder::Fault(std::string_view what) const {
    loader_.content_.Fault(node_.where, Format("<{}> {}", node_.tag.str(), what));
}

void Binder::FaultShort(std::string_view name, std::size_t size, std::size_t atLeast) const {
    Fault(Format("{}: {} entries, but {} are needed", name, size, atLeast));
}

void Binder::ThrowWrongCount(std::size_t size, std::size_t wanted) {
    throw DataError(Format("{} entries, but {} are needed", size, wanted));
}

// Answers whether the attribute was there with a value, not whether it could be read: after a
// failed read it is still true, so Required does not also call it missing. A list that fails
// partway keeps the entries before the bad one.
bool Binder::WithAttribute(std::string_view name, void* field, Reader read) {
    for (std::size_t index = 0; index < node_.attributes.size(); ++index) {
        const Node::Attribute& attribute = node_.attributes[index];
        if (attribute.name.str() != name) continue;
        // Marked before the test for an empty value, so an empty attribute is not reported as
        // unknown.
        attributeRead_[index] = true;
        if (attribute.value.empty()) return false;
        // Kept for action lists, which are queued along with the place they were read at.
        reading_ = attribute.where;
        try {
            read(*this, attribute.value, field);
        } catch (const DataError& error) {
            loader_.content_.Fault(attribute.where, Format("<{}> {}: {}", node_.tag.str(), name, error.what()));
        }
        return true;
    }
    return false;
}

// The fallback stands for an absent or empty attribute and, after a fault, for an unknown word.
// With the words "left" and "right", "right" gives 1.
int Binder::ChoiceIndex(std::string_view name, int fallback, std::initializer_list<std::string_view> words) {
    std::string word;
    if (!Optional(name, word)) return fallback;
    const auto* found = std::ranges::find(words, word);
    if (found != words.end()) return static_cast<int>(found - words.begin());
    Fault(Format("{}: '{}' is none of its choices", name, word));
    return fallback;
}

void Binder::EachChild(std::string_view tag, const std::function<void(Binder&)>& bind) {
    for (std::size_t index = 0; index < node_.children.size(); ++index) {
        if (node_.children[index].tag.str() != tag) continue;
        childRead_[index] = true;
        // The child has its own marks, so it must report its own unread parts below, but shares
        // the component, so paths and operations still belong to that.
        Binder child(loader_, node_.children[index], component_);
        bind(child);
        child.ReportUnread();
    }
}

// The pointers lead into the node's own children, so they hold only while those stay in place.
std::vector<const Node*> Binder::Items() {
    std::vector<const Node*> items;
    for (std::size_t index = 0; index < node_.children.size(); ++index) {
        if (node_.children[index].tag != "object") continue;
        childRead_[index] = true;
        items.push_back(&node_.children[index]);
    }
    if (loader_.needs_ != nullptr) loader_.needs_->sources.insert(items.begin(), items.end());
    return items;
}

// Call it only when binding is over, or parts still to be read are faulted too.
void Binder::ReportUnread() const {
    Content& content = loader_.content_;
    const std::string& tag = node_.tag.str();
    for (std::size_t index = 0; index < node_.attributes.size(); ++index) {
        const Node::Attribute& attribute = node_.attributes[index];
        if (!attributeRead_[index])
            content.Fault(attribute.where, Format("<{}> has no attribute {}", tag, attribute.name.str()));
    }
    for (std::size_t index = 0; index < node_.children.size(); ++index) {
        const Node& child = node_.children[index];
        if (!childRead_[index]) content.Fault(child.where, Format("<{}> cannot hold <{}>", tag, child.tag.str()));
    }
}

void Binder::Action(std::string_view name, std::function<void()> call) {
    Offer(name, [call = std::move(call)](std::string_view argument) {
        // Checked when the call is made from its text, not when it runs.
        if (!argument.empty()) throw DataError("the operation takes no argument");
        return call;
    });
}

void Binder::Offer(std::string_view name, std::function<std::function<void()>(std::string_view)> makeCall) {
    loader_.operations_.push_back({&component_, std::string(name), std::move(makeCall)});
}

// "-" means no object on purpose and gives an empty reference, with no search.
Object* Binder::FindObject(std::string_view path) const {
    return path == "-" ? nullptr : &loader_.FindOne(component_.object(), path);
}

// A plain path adds exactly one entry, and "-" an empty one that keeps its place, so indices still
// match: "a - b" gives three. A path with '*' adds as many as FindMany returns.
std::vector<Object*> Binder::FindObjects(std::string_view paths) const {
    std::vector<Object*> objects;
    for (std::string_view path : Words(paths)) {
        if (path.find('*') == std::string_view::npos)
            objects.push_back(FindObject(path));
        else
            std::ranges::copy(loader_.FindMany(component_.object(), path), std::back_inserter(objects));
    }
    return objects;
}

void Binder::Read(std::string_view text, Picture& field) {
    // The check is optional: where none is set, any name is accepted.
    const auto& exists = loader_.content_.pictureExists;
    if (exists && !exists(text)) throw DataError(Format("there is no picture '{}'", text));
    field.name = text;
    if (loader_.needs_ != nullptr) loader_.needs_->pictures.insert(field.name);
}

void Binder::Read(std::string_view text, Template& field) {
    if (!loader_.content_.HasTemplate(text)) throw DataError(Format("there is no template '{}'", text));
    field.id = text;
    // Notes the prepared template itself, so that what it holds can be traced from there.
    if (loader_.needs_ != nullptr) loader_.needs_->sources.insert(&loader_.content_.Prepared(field.id));
}

void Binder::Read(std::string_view text, LayerMask& field) {
    field = {};
    // One bit for each layer named: layers 1 and 3 give 2 | 8 = 10. The names replace the field's
    // former mask.
    for (std::string_view layer : Words(text)) field.bits |= 1u << loader_.content_.ColliderLayer(layer);
}

// The operations that it names may belong to components that are bound later.
void Binder::Read(std::string_view text, Actions& field) {
    // Copies of Actions share one list, so calls added to the queued one later reach the
    // component's field.
    loader_.pendingActions_.push_back({field, std::string(text), &component_.object(), reading_});
}

}  // namespace engine
