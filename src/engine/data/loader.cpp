/*
 * Builds a tree of objects from an expanded element. Fill first creates the objects and
 * components, depth first, and lists them; Build then binds the components and last resolves the
 * action texts, because both may refer to objects anywhere in the tree. Names are resolved by
 * nearness, through Remoteness. A DataError caught along the way is reported to the content, and
 * the rest of the tree is still built. Build does not empty the lists, so a Loader serves one
 * tree.
 */
#include "engine/data/loader.h"

#include <fnmatch.h>

#include "engine/core/format.h"
#include "engine/data/binder.h"

namespace engine {
namespace {

const Name kObject = "object", kCanvas = "Canvas", kName = "name";

// In a parent of 300, "fill" gives 300, "fill-20" 280 and "fill+20" 320. The plus is taken off
// because the number parser does not accept one.
float ParseExtent(std::string_view text, float parentExtent) {
    constexpr std::string_view kFill = "fill";
    if (!text.starts_with(kFill)) return Parsed<float>(text);
    text.remove_prefix(kFill.size());
    if (text.starts_with('+')) text.remove_prefix(1);
    return parentExtent + (text.empty() ? 0 : Parsed<float>(text));
}

// With one word, front and back are the same, so it serves both axes. "fill 40" in a parent of 300
// by 200 gives 300 by 40.
Vec2 ParseSize(std::string_view text, Vec2 parentSize) {
    const auto words = Words(text);
    if (words.empty() || words.size() > 2) throw DataError(Format("'{}' is not a size", text));
    return {ParseExtent(words.front(), parentSize.x), ParseExtent(words.back(), parentSize.y)};
}

// Rows run from the bottom up and columns from the left, so "top-right" is (1, 1) and "left" is
// (0, 0.5). Other texts are read as numbers.
Vec2 ParsePlace(std::string_view text) {
    constexpr std::string_view kPlaces[3][3] = {
        {"bottom-left", "bottom", "bottom-right"}, {"left", "centre", "right"}, {"top-left", "top", "top-right"}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (text == kPlaces[row][column]) return Vec2(column, row) * 0.5f;
    return Parsed<Vec2>(text);
}

bool Matches(const Object* object, const std::vector<std::string_view>& patterns) {
    for (auto pattern = patterns.rbegin(); pattern != patterns.rend(); ++pattern, object = object->parent())
        if (object == nullptr || fnmatch(std::string(*pattern).c_str(), object->name().str().c_str(), 0) != 0)
            return false;
    return true;
}

// Steps up from `from` to the first ancestor that holds `to`, then steps down to it.
std::pair<int, int> Remoteness(const Object& from, const Object& to) {
    // Pairs compare by steps up first, then by steps down. A child is (0, 1), the parent (1, 0)
    // and a sibling (1, 1), so the child is nearest.
    int up = 0;
    for (const Object* holder = &from; holder != nullptr; holder = holder->parent(), ++up) {
        int down = 0;
        for (const Object* step = &to; step != nullptr; step = step->parent(), ++down)
            if (step == holder) return {up, down};
    }
    // Without a common ancestor, `up` has passed the root, which ranks `to` behind everything in
    // the same tree.
    return {up, 0};
}

Object& Nearest(const Object& from, const std::vector<Object*>& candidates, std::string_view what) {
    if (candidates.empty()) throw DataError(Format("there is no '{}'", what));
    const auto remoteness = [&](const Object* object) { return Remoteness(from, *object); };
    Object* nearest = *std::ranges::min_element(candidates, {}, remoteness);
    // A tie throws, so that the order of the document does not silently decide between, say, two
    // siblings of one name.
    if (std::ranges::count(candidates, remoteness(nearest), remoteness) > 1)
        throw DataError(Format("'{}' could be {} or another as near", what, nearest->path()));
    return *nearest;
}

// Follows leading "." and ".." and takes them off the path.
Object& Climb(Object& from, std::vector<std::string_view>& names) {
    Object* object = &from;
    // "../../Door" goes up twice and leaves Door. A ".." further along is not followed but stays
    // as a name.
    for (; !names.empty() && (names.front() == "." || names.front() == ".."); names.erase(names.begin()))
        if (names.front() == ".." && (object = object->parent()) == nullptr) throw DataError("there is no parent");
    return *object;
}

}  // namespace

std::unique_ptr<Object> Loader::Build(const Node& source, Vec2 parentSize) {
    auto root = std::make_unique<Object>(source.Value(kName));
    Fill(*root, source, parentSize);

    // A fault ends the binding of its own component only.
    for (const auto& [component, element] : components_) {
        Binder binder(*this, *element, *component);
        binder.Optional("enabled", component->enabled_);
        try {
            component->Bind(binder);
            binder.ReportUnread();
        } catch (const DataError& error) {
            binder.Fault(error.what());
        }
    }
    // Resolved after all binding, so that an action can name an operation of a component later in
    // the tree. If one action in a text fails, those before it stay added and those after it are
    // not tried.
    for (PendingActions& pending : pendingActions_) {
        try {
            for (std::string_view text : Split(pending.text, ';'))
                pending.actions.Add(ResolveAction(text, *pending.from));
        } catch (const DataError& error) {
            content_.Fault(pending.where, Format("in '{}': {}", pending.text, error.what()));
        }
    }
    return root;
}

void Loader::Fill(Object& object, const Node& element, Vec2 parentSize) {
    objects_.push_back(&object);
    named_[object.name()].push_back(&object);
    // Done before the attributes are applied, so a size, scale or sort written on the element wins
    // over these defaults.
    if (std::ranges::count(element.children, kCanvas, &Node::tag) > 0) {
        object.SetSize(kCanvasSize);
        object.SetLocalScale({1 / kPixelsPerUnit, 1 / kPixelsPerUnit, 1});
        try {
            object.ownSorting = content_.SortingLayer("ui");
        } catch (const DataError& error) {
            content_.Fault(element.where, error.what());
        }
    }
    // A use that sizes or moves a template's object is what places it.
    object.placedAt = element.where;
    // If both lie elsewhere, the place of `size` is kept, as it comes last.
    for (const Name placing : {Name("pos"), Name("size")}) {
        const Node::Attribute* given = element.Find(placing);
        if (given != nullptr && (given->where.file != element.where.file || given->where.line != element.where.line))
            object.placedAt = given->where;
    }
    for (const auto& attribute : element.attributes) {
        try {
            // An empty value counts as not given and leaves the default. Faults are caught for one
            // attribute at a time, so the others still apply.
            if (!attribute.value.empty()) Apply(object, attribute, parentSize);
        } catch (const DataError& error) {
            content_.Fault(attribute.where, Format("{}: {}", attribute.name.str(), error.what()));
        }
    }

    // The object's own size is set by now, which a child's "fill" needs. Adopting before filling
    // gives the child its parent, on which later path lookups rest.
    for (const Node& child : element.children) {
        if (child.tag == kObject)
            Fill(object.Adopt(std::make_unique<Object>(child.Value(kName))), child, object.size());
        else if (child.tag != kCanvas)
            AddComponent(object, child);
        else if (!child.attributes.empty() || !child.children.empty())
            content_.Fault(child.where, "<Canvas/> takes nothing");
    }
}

void Loader::Apply(Object& object, const Node::Attribute& attribute, Vec2 parentSize) const {
    const std::string_view name = attribute.name.str();
    const std::string_view text = attribute.value;
    if (name == "pos") return object.SetLocalPosition(Parsed<Vec3>(text));
    if (name == "rot") return object.SetLocalAngles(ParseAngles(text));
    if (name == "scale") return object.SetLocalScale(ParseScale(text));
    if (name == "size") return object.SetSize(ParseSize(text, parentSize));
    // Anchor and pivot are set together, so each attribute passes the other's current value back
    // unchanged.
    if (name == "anchor") return object.SetAnchorAndPivot(ParsePlace(text), object.pivot());
    if (name == "pivot") return object.SetAnchorAndPivot(object.anchor(), ParsePlace(text));
    if (name == "active") return Parse(text, object.activeSelf_);
    if (name == "opacity") return Parse(text, object.opacity);
    if (name == "tag") return Parse(text, object.tag);
    // The name was given when the object was made and is only checked here. A slash would clash
    // with paths, which are split at it.
    if (name == "layer")
        object.layer = content_.ColliderLayer(text);
    else if (name == "sort")
        object.ownSorting = content_.SortingLayer(text);
    else if (name != "name")
        throw DataError("an object has no such attribute");
    else if (text.find_first_of(" /") != std::string_view::npos)
        throw DataError("a name holds no blanks or slashes");
}

void Loader::AddComponent(Object& object, const Node& element) {
    const auto& classes = RegisteredComponents();
    const auto known = std::ranges::find(classes, element.tag, &std::pair<Name, ComponentFactory>::first);
    if (known == classes.end()) return content_.Fault(element.where, Format("<{}> is no component", element.tag.str()));

    Component& component = *object.components_.emplace_back(known->second());
    component.object_ = &object;
    component.className_ = element.tag;
    // The fields wait for Build, since they may refer to objects that Fill has yet to make. The
    // element is kept by address, so the source nodes must live until binding is done.
    components_.emplace_back(&component, &element);
    if (needs_ != nullptr) needs_->classes.insert(element.tag);
}

// The last name is looked up exactly, while the names before it may hold wildcards. A lone name is
// sought in the whole tree, and `from` itself counts: it is the nearest if it bears that name.
Object& Loader::FindOne(Object& from, std::string_view path) const {
    auto names = Split(path, '/');
    Object& start = Climb(from, names);
    if (names.empty()) return start;

    std::vector<Object*> candidates;
    if (const auto named = named_.find(names.back()); named != named_.end())
        std::ranges::copy_if(named->second, std::back_inserter(candidates),
                             [&](const Object* object) { return names.size() == 1 || Matches(object, names); });
    return Nearest(start, candidates, path);
}

// Unlike FindOne this accepts ties, and returns all matches at the least remoteness in document
// order. With "Slot*", matching children at (0, 1) displace any siblings found earlier at (1, 1).
// The start itself is left out.
std::vector<Object*> Loader::FindMany(Object& from, std::string_view pattern) const {
    auto names = Split(pattern, '/');
    const Object& start = Climb(from, names);
    std::vector<Object*> found;
    std::pair<int, int> nearest;
    for (Object* object : objects_) {
        if (object == &start || !Matches(object, names)) continue;
        const auto remoteness = Remoteness(start, *object);
        if (found.empty() || remoteness < nearest) {
            found.clear();
            nearest = remoteness;
        }
        if (remoteness == nearest) found.push_back(object);
    }
    if (found.empty()) throw DataError(Format("nothing matches '{}'", pattern));
    return found;
}

// [Path:]Class.Operation[(argument)], Path:Show or Path:Hide
std::function<void()> Loader::ResolveAction(std::string_view text, Object& from) const {
    std::string_view argument;
    // The argument comes off first, so a colon or dot inside it does not split the rest.
    // "Door:Lock.Open(2)" leaves "Door:Lock.Open" and "2". A semicolon cannot be part of it, as
    // Build has already split there.
    if (const std::size_t open = text.find('('); open != std::string_view::npos && text.ends_with(')')) {
        argument = text.substr(open + 1, text.size() - open - 2);
        text = text.substr(0, open);
    }
    Object* named = nullptr;
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
        named = &FindOne(from, text.substr(0, colon));
        text.remove_prefix(colon + 1);
        if (text == "Show" || text == "Hide")
            return [target = Ref(named), show = text == "Show"] { target->SetActive(show); };
    }

    const auto halves = Split(text, '.');
    if (halves.size() != 2) throw DataError("write Class.Operation");
    const Name className = halves[0];
    std::vector<const Operation*> offers;
    std::vector<Object*> owners;
    for (const Operation& operation : operations_) {
        Object* owner = &operation.component->object();
        if (operation.component->className() != className || operation.name != halves[1]) continue;
        if (named != nullptr && owner != named) continue;
        offers.push_back(&operation);
        owners.push_back(owner);
    }
    // `owners` and `offers` run in parallel, so the position of the nearest owner picks the
    // operation. An object listed twice is a tie, and Nearest throws.
    const Operation& chosen = *offers[std::ranges::find(owners, &Nearest(from, owners, text)) - owners.begin()];
    // makeCall runs now, once, and not each time the action fires. The component is tested at each
    // firing, before the call.
    return [target = Ref(chosen.component), call = chosen.makeCall(Trim(argument))] {
        if (target) call();
    };
}

}  // namespace engine
