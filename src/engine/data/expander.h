/*
 * Declares the pass that turns data elements into plain nodes. Scopes form a chain through `outer`
 * and carry values inwards, while most private steps append to the caller's vector, so one element
 * may give several nodes or none. The depth and element counters belong to the Expander and are
 * shared by its steps.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/node.h"

namespace engine {

class Content;

// Works out parameters, uses, repeats and conditions, leaving plain elements. What is faulty is reported and left out.
class Expander {
public:
    explicit Expander(Content& content) : content_(content) {}

    Node ExpandElement(const Node& element);
    std::vector<Node> ExpandTemplate(const Node& definition);
    std::string ExpandConstant(Name id);

private:
    struct Scope {
        const std::string* Find(Name name) const;

        const Scope* outer = nullptr;
        std::vector<std::pair<Name, std::string>> values;
        const std::vector<Node>* slot = nullptr;  // what <slot/> stands for
        bool* slotFilled = nullptr;
    };

    // The new scope starts without values but keeps the slot and its flag, so <slot/> means the
    // same inside it. It stores the address of `outer`, which must outlive it.
    static Scope Inside(const Scope& outer) { return {&outer, {}, outer.slot, outer.slotFilled}; }
    std::string Evaluate(std::string_view text, const Scope& scope);
    std::string Required(const Node& element, Name attribute, const Scope& scope);
    void AllowOnly(const Node& element, std::initializer_list<std::string_view> attributes);

    void RefuseTooDeep(const Node& root);
    void ExpandChildren(const Node& parent, const Scope& scope, std::vector<Node>& out);
    void Expand(const Node& element, const Scope& scope, std::vector<Node>& out);
    Node Plain(const Node& element, const Scope& scope);
    // `use` is a copy, since Parameters takes its node by a reference that can be changed.
    void Use(const Node& definition, Node use, const Scope& scope, std::vector<Node>& out);
    Scope Parameters(const Node& definition, Node& use, const Scope& scope);
    void Repeat(const Node& element, const Scope& scope, std::vector<Node>& out);
    bool Holds(const Node& element, const Scope& scope);
    void Amend(Node& amendment, std::vector<Node>& roots);

    Content& content_;
    int depth_ = 0;         // of templates and constants
    int elementDepth_ = 0;  // of elements, as they are worked out
    int elements_ = 0;
};

}  // namespace engine
