/*
 * Rewrites elements with uses, repeats, conditions, variables and slots into plain trees. Expand
 * picks the rule for an element's tag, and ExpandChildren applies it to all children, so the two
 * call each other down the tree, passing a Scope chain for names and a list for the output. Use
 * expands a template's body, then applies the caller's filling, overrides and amendments in that
 * order. An ordinary DataError costs the child it arose in, while an Overgrowth ends the whole
 * expansion; both end up as faults in Content. The counters for depth and elements are shared by
 * the whole run of one Expander.
 */
#include "engine/data/expander.h"

#include <algorithm>

#include "engine/core/error.h"
#include "engine/core/format.h"
#include "engine/data/content.h"
#include "engine/data/expression.h"
#include "engine/data/parse.h"

namespace engine {
namespace {

const Name kUse = "use", kRepeat = "repeat", kIf = "if", kUnless = "unless", kLet = "let", kSlot = "slot";
const Name kSet = "set", kAdd = "add", kObject = "object", kName = "name", kId = "id", kTemplate = "template";

// Bounds a count only; the rows of a list are not held to it. 10,000 passes and 10,001 is refused.
constexpr int kMostRepeats = 10'000;
// The largest scene of the game makes about 8,000 elements, and its longest value has some thousand letters.
constexpr int kMostElements = 200'000;
// Checked after each evaluation, which stops constants that double each other. Starting from 10
// letters, 16 doublings make 655,360 and pass, and the 17th makes 1,310,720 and throws, well
// before the limit on nesting is met.
constexpr std::size_t kLongestValue = 1'000'000;

// Data that would grow without end. It stops the whole expansion, and is reported where it passed the limit.
class Overgrowth : public DataError {
public:
    Overgrowth(const Location& where, const std::string& what) : DataError(what), where(where) {}
    Location where;
};

// A step down, taken back at its end. Past the deepest, it calls `refuse`, which throws.
class Nesting {
public:
    template <class Refuse>
    Nesting(int& depth, int deepest, Refuse refuse) : depth_(depth) {
        // The refusal throws before the count goes up. The destructor of a half-made object does
        // not run, so the depth stays balanced. With a limit of 40, forty levels may be open and
        // the next is refused.
        if (depth_ == deepest) refuse();
        ++depth_;
    }
    ~Nesting() { --depth_; }

private:
    int& depth_;
};

// Stops a template or constant that leads back to itself.
constexpr int kDeepestTemplates = 40;
void RefuseEndlessTemplates() { throw DataError("templates or constants are nested without end"); }

// Moves the nodes, so `nodes` holds only emptied elements afterwards. The two lists must be
// different ones.
void Append(std::vector<Node>& to, std::vector<Node>& nodes) {
    to.insert(to.end(), std::make_move_iterator(nodes.begin()), std::make_move_iterator(nodes.end()));
}

// The shallowest object whose path ends in `path`.
Node* FindObject(std::vector<Node>& roots, std::string_view path) {
    if (path.empty() || path == ".") return roots.empty() ? nullptr : &roots.front();
    // The leading slash makes only whole names match: "Arm" finds "/Body/Arm" but not
    // "/Body/LeftArm".
    const std::string ending = '/' + std::string(path);
    std::vector<std::pair<Node*, std::string>> queue;
    const auto enqueue = [&](std::vector<Node>& nodes, const std::string& above) {
        // An element that is no object adds nothing to the path, but its children are still
        // searched.
        for (Node& node : nodes)
            queue.emplace_back(&node, node.tag == kObject ? above + '/' + std::string(node.Value(kName)) : above);
    };
    enqueue(roots, "");
    for (std::size_t next = 0; next < queue.size(); ++next) {
        // This copies the pair, since enqueue makes the queue grow and would leave a reference
        // into it dangling. The queue gives breadth-first order, so the shallowest match comes
        // first, and among equals the earliest.
        const auto [node, nodePath] = queue[next];
        if (node->tag == kObject && nodePath.ends_with(ending)) return node;
        enqueue(node->children, nodePath);
    }
    return nullptr;
}

// "Path", "Path:Component" or ":Component".
Node& FindTarget(std::vector<Node>& roots, std::string_view target) {
    // Without a colon, substr takes the whole target as the path. With ":Component" the path is
    // empty, which stands for the first root.
    const std::size_t colon = target.find(':');
    Node* found = FindObject(roots, target.substr(0, colon));
    if (found != nullptr && colon != std::string_view::npos) {
        const auto component = std::ranges::find(found->children, Name(target.substr(colon + 1)), &Node::tag);
        found = component != found->children.end() ? &*component : nullptr;
    }
    if (found == nullptr) throw DataError(Format("the template has no '{}'", target));
    return *found;
}

}  // namespace

// Inner scopes hide outer ones, and within one scope the first value of a name wins. The pointer
// holds only until that scope gains another value.
const std::string* Expander::Scope::Find(Name name) const {
    for (const Scope* scope = this; scope != nullptr; scope = scope->outer)
        for (const auto& [known, value] : scope->values)
            if (known == name) return &value;
    return nullptr;
}

Node Expander::ExpandElement(const Node& element) {
    try {
        Node plain = Plain(element, {});
        RefuseTooDeep(plain);
        return plain;
    } catch (const Overgrowth& error) {
        content_.Fault(error.where, error.what());
    } catch (const DataError& error) {
        content_.Fault(element.where, error.what());
    }
    // After a failure the caller still gets an element of the right tag and place, without
    // attributes or children.
    return {.tag = element.tag, .where = element.where};
}

std::vector<Node> Expander::ExpandTemplate(const Node& definition) {
    std::vector<Node> roots;
    try {
        // The template is used by an empty element in an empty scope, so a parameter marked "?"
        // has nowhere to get its value and is a fault.
        Use(definition, Node{.where = definition.where}, {}, roots);
        for (Node& root : roots) RefuseTooDeep(root);
    } catch (const Overgrowth& error) {
        content_.Fault(error.where, error.what());
        // Use hands over its roots only at its end, but a tree found too deep is already in the
        // list and has to go.
        roots.clear();
    } catch (const DataError& error) {
        content_.Fault(definition.where, error.what());
    }
    return roots;
}

// A slot can put elements deeper than its expansion went, so the finished tree is measured too.
void Expander::RefuseTooDeep(const Node& root) {
    // The root counts as depth 1. A list replaces recursion, so measuring a deep tree needs no
    // deep call stack.
    std::vector<std::pair<const Node*, int>> waiting{{&root, 1}};
    while (!waiting.empty()) {
        const auto [node, depth] = waiting.back();
        waiting.pop_back();
        if (depth == kDeepestNesting && !node->children.empty()) {
            throw Overgrowth(node->children.front().where,
                             Format("templates nest elements more than {} deep", kDeepestNesting));
        }
        for (const Node& child : node->children) waiting.emplace_back(&child, depth + 1);
    }
}

std::string Expander::ExpandConstant(Name id) {
    const auto constant = content_.constants_.find(id);
    if (constant == content_.constants_.end()) throw DataError(Format("'{}' is no parameter or constant", id.str()));
    // Shares its depth with templates. A constant that names itself comes back here through
    // Evaluate until the limit throws.
    const Nesting nesting(depth_, kDeepestTemplates, RefuseEndlessTemplates);
    // The empty scope lets a constant refer to other constants, but never to the parameters of
    // whoever uses it.
    return Evaluate(constant->second.text, {});
}

std::string Expander::Evaluate(std::string_view text, const Scope& scope) {
    if (text.find('{') == std::string_view::npos) return std::string(text);
    // A parameter or variable hides a constant of the same name, as constants are tried only when
    // the scope has nothing.
    std::string value = Substitute(text, [&](Name name) {
        const std::string* value = scope.Find(name);
        return value != nullptr ? *value : ExpandConstant(name);
    });
    if (value.size() > kLongestValue) throw DataError(Format("a value grows longer than {} letters", kLongestValue));
    return value;
}

// Only a missing attribute throws; an empty one is passed on as empty text.
std::string Expander::Required(const Node& element, Name attribute, const Scope& scope) {
    const Node::Attribute* found = element.Find(attribute);
    if (found == nullptr) throw DataError(Format("<{}> needs the attribute {}", element.tag.str(), attribute.str()));
    return Evaluate(found->value, scope);
}

void Expander::AllowOnly(const Node& element, std::initializer_list<std::string_view> attributes) {
    for (const auto& attribute : element.attributes)
        if (std::ranges::count(attributes, attribute.name.str()) == 0)
            content_.Fault(element.where, Format("<{}> has no attribute {}", element.tag.str(), attribute.name.str()));
}

void Expander::ExpandChildren(const Node& parent, const Scope& scope, std::vector<Node>& out) {
    for (const Node& child : parent.children) {
        try {
            Expand(child, scope, out);
        } catch (const Overgrowth&) {
            // Overgrowth is a DataError too, so it needs its own handler ahead of the next. Caught
            // there, it would cost one child while the siblings went on growing.
            throw;
        } catch (const DataError& error) {
            content_.Fault(child.where, error.what());
        }
    }
}

void Expander::Expand(const Node& element, const Scope& scope, std::vector<Node>& out) {
    if (element.tag == kUse) {
        const Name id = Required(element, kTemplate, scope);
        const auto definition = content_.templates_.find(id);
        if (definition == content_.templates_.end()) throw DataError(Format("there is no template '{}'", id.str()));
        // The use and its children are worked out in the caller's scope before the template is
        // entered, so its parameters cannot change what the caller wrote.
        Use(definition->second, Plain(element, scope), scope, out);
    } else if (element.tag == kRepeat) {
        Repeat(element, scope, out);
    } else if (element.tag == kIf || element.tag == kUnless) {
        // Both sides are compared as truth values: <if> expands when the test holds, <unless> when
        // it does not.
        if (Holds(element, scope) == (element.tag == kIf)) ExpandChildren(element, scope, out);
    } else if (element.tag == kLet) {
        Scope inner = Inside(scope);
        // Evaluating in the inner scope lets each variable refer to those before it. With a="2"
        // b="{a}0", b becomes 20.
        for (const auto& given : element.attributes)
            inner.values.emplace_back(given.name, Evaluate(given.value, inner));
        ExpandChildren(element, inner, out);
    } else if (element.tag == kSlot) {
        AllowOnly(element, {});
        if (!element.children.empty()) throw DataError("<slot/> takes nothing");
        if (scope.slot == nullptr) throw DataError("<slot> stands outside a template");
        // The filling is copied, not moved, so a template with two slots gets it in both. An empty
        // filling also marks the slot as filled.
        out.insert(out.end(), scope.slot->begin(), scope.slot->end());
        *scope.slotFilled = true;
    } else {
        out.push_back(Plain(element, scope));
    }
}

Node Expander::Plain(const Node& element, const Scope& scope) {
    // Counts across the whole expansion, including elements that are dropped later, such as the
    // <use> itself.
    if (++elements_ > kMostElements)
        throw Overgrowth(element.where, Format("this makes more than {} elements", kMostElements));
    const Nesting nesting(elementDepth_, kDeepestNesting, [&] {
        throw Overgrowth(element.where, Format("templates nest elements more than {} deep", kDeepestNesting));
    });
    // Text is not carried over; the result has only tag, place, attributes and children.
    Node plain{.tag = element.tag, .where = element.where};
    plain.attributes.reserve(element.attributes.size());
    for (const auto& [name, value, where] : element.attributes)
        plain.attributes.push_back({name, Evaluate(value, scope), where});
    ExpandChildren(element, scope, plain.children);
    return plain;
}

// Takes the parameters out of `use`, whose remaining attributes are overrides.
Expander::Scope Expander::Parameters(const Node& definition, Node& use, const Scope& scope) {
    // The caller's scope is the outer one, so a template also sees its caller's names. That is why
    // a "?" parameter passes when the caller has a value of that name.
    Scope inner{&scope};
    for (const auto& parameter : definition.attributes) {
        if (parameter.name == kId) continue;
        if (const Node::Attribute* given = use.Find(parameter.name))
            inner.values.emplace_back(parameter.name, given->value);
        else if (parameter.value != "?")
            inner.values.emplace_back(parameter.name, Evaluate(parameter.value, inner));
        else if (scope.Find(parameter.name) == nullptr)
            throw DataError(
                Format("template '{}' needs the parameter {}", definition.Value(kId), parameter.name.str()));
    }
    // For a template with id="Crate" and size="2", a use with template="Crate", size="3", id="a"
    // and x="5" keeps id and x as overrides. The id stays because on the definition it names the
    // template and is no parameter.
    std::erase_if(use.attributes, [&](const Node::Attribute& attribute) {
        return attribute.name == kTemplate || (attribute.name != kId && definition.Find(attribute.name) != nullptr);
    });
    return inner;
}

// `use` has been expanded in its own scope already.
void Expander::Use(const Node& definition, Node use, const Scope& scope, std::vector<Node>& out) {
    const Nesting nesting(depth_, kDeepestTemplates, RefuseEndlessTemplates);
    // Noted before the body is expanded, so a template whose expansion fails still counts as used.
    content_.usedTemplates_.insert(definition.Value(kId));
    std::vector<Node> amendments;
    std::vector<Node> filling;
    for (Node& child : use.children)
        (child.tag == kSet || child.tag == kAdd ? amendments : filling).push_back(std::move(child));

    bool slotFilled = false;
    Scope inner = Parameters(definition, use, scope);
    inner.slot = &filling;
    inner.slotFilled = &slotFilled;
    std::vector<Node> roots;
    ExpandChildren(definition, inner, roots);

    // Without a slot, the filling goes after the children of the first root. If the template made
    // no roots, it is dropped.
    if (!slotFilled && !roots.empty()) Append(roots.front().children, filling);
    // Every root gets the overrides, and before the amendments look for their targets. After a use
    // with name="Left", an amendment therefore finds the first root as "Left", not under its name
    // in the template.
    for (Node& root : roots)
        for (const auto& attribute : use.attributes) root.Set(attribute);
    for (Node& amendment : amendments) Amend(amendment, roots);
    // Nothing reaches `out` until all has succeeded, so an error on the way leaves no half-made
    // template there.
    Append(out, roots);
}

// Both tags set attributes and append children; they differ only in the attribute that holds the
// target. Amendments run in order, so one can address what an earlier one added. A target that is
// not found costs this amendment alone.
void Expander::Amend(Node& amendment, std::vector<Node>& roots) {
    const Name address = amendment.tag == kSet ? "at" : "to";
    try {
        Node& target = FindTarget(roots, Required(amendment, address, {}));
        for (const auto& attribute : amendment.attributes)
            if (attribute.name != address) target.Set(attribute);
        Append(target.children, amendment.children);
    } catch (const Overgrowth&) {
        throw;
    } catch (const DataError& error) {
        content_.Fault(amendment.where, error.what());
    }
}

void Expander::Repeat(const Node& element, const Scope& scope, std::vector<Node>& out) {
    AllowOnly(element, {"var", "count", "from", "in", "index"});
    const std::string variables = Required(element, "var", scope);
    const auto names = Words(variables);
    const int from = Parsed<int>(Evaluate(element.Value("from", "0"), scope));

    std::vector<std::string> rows;
    if (element.Find("in") != nullptr) {
        if (element.Find("count") != nullptr) throw DataError("<repeat> takes either a count or a list");
        const std::string list = Required(element, "in", scope);
        // With var="x y", the list "1 2, 3 4" is cut at commas into two rows, giving x=1 y=2 and
        // then x=3 y=4. With a single variable each word is a row.
        for (std::string_view row : names.size() > 1 ? Split(list, ',') : Words(list)) rows.emplace_back(row);
    } else {
        const int count = Parsed<int>(Required(element, "count", scope));
        if (count > kMostRepeats) throw DataError(Format("<repeat> counts to more than {}", kMostRepeats));
        // A count of 3 from 5 gives 5, 6 and 7. Zero or a negative count gives no rows and is no
        // fault.
        for (int step = 0; step < count; ++step) rows.push_back(std::to_string(from + step));
    }

    // Starts at `from` for lists too: the list "a b" from 1 has the indexes 1 and 2.
    int index = from;
    for (const std::string& row : rows) {
        const auto values = Words(row);
        // A row that does not fit ends the repeat, but what earlier rows made is already in `out`
        // and stays.
        if (values.size() != names.size()) throw DataError(Format("the row '{}' does not fit '{}'", row, variables));
        Scope inner = Inside(scope);
        for (std::size_t column = 0; column < names.size(); ++column)
            inner.values.emplace_back(names[column], values[column]);
        inner.values.emplace_back(element.Value("index"), std::to_string(index++));
        ExpandChildren(element, inner, out);
    }
}

bool Expander::Holds(const Node& element, const Scope& scope) {
    AllowOnly(element, {"test", "is"});
    const std::string test = Required(element, "test", scope);
    // With `is`, the two are compared as text, so "1" and "1.0" differ. Without it, the test
    // itself must read as true.
    return element.Find("is") != nullptr ? test == Required(element, "is", scope) : IsTrue(test);
}

}  // namespace engine
