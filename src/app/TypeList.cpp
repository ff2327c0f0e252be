/*
 * Builds the Markdown component reference from the type registry. It sorts the registered types by
 * name, writes an index of links, then gives each type a section assembled from blocks, leaving
 * out those with nothing to list. Default values come from a component created just for reading,
 * so the tables follow the code's own initial values. The helpers above the main function turn
 * values, argument kinds and field types into text.
 */
#include "app/TypeList.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <sstream>

#include "platform/core/Component.h"

namespace booster::app {

namespace {

// JSON as a level designer writes it: short numbers, spaces after commas.
std::string show(const Json& j) {
    // Six significant digits hide the noise of a float widened to double: 0.3f would otherwise
    // show as 0.30000001192092896, but here gives 0.3.
    if (j.is_number_float()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", j.get<double>());
        return buf;
    }
    if (j.is_array()) {
        std::string out = "[";
        // Recursion gives array elements the same short form; floats inside an object go through
        // dump() and keep their full digits.
        for (std::size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + show(j[i]);
        return out + "]";
    }
    return j.dump();
}

const char* argName(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "string";
    }
    return "";
}

std::string fieldType(const TypeRegistry& types, const FieldInfo& f) {
    std::string out = f.typeName;
    // A field of type T with choices a and b reads "T: a, b".
    if (!f.choices.empty()) {
        out += ":";
        for (std::size_t i = 0; i < f.choices.size(); ++i) out += (i ? ", " : " ") + f.choices[i];
    }
    // typeid(void) marks a field that refers to no type. A target missing from the registry is
    // left out, so the field shows its plain type name.
    if (f.target != typeid(void))
        if (const TypeInfo* t = types.of(f.target)) out += " (" + t->name + ")";
    return out;
}

}  // namespace

std::string componentReference(const TypeRegistry& types) {
    auto all = types.all();
    // Sorting makes the output independent of registration order. The comparison is by character
    // code, so capitals come before lower-case letters.
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->name < b->name; });

    std::ostringstream md;
    md << "# Component reference\n\n"
          "Every component type that scenes, templates and maps can name, with its fields (type and the\n"
          "value a new component starts with), the operations that buttons and animation events can call\n"
          "and the objects it looks up by name while it runs (a scene that lacks a needed one is reported\n"
          "by `booster check`). See scene-format.md for how values are written.\n\n"
          "This file is generated: after changing a component's registration, run\n"
          "`build/default/booster --list-types > docs/components.md`.\n\n";
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::string anchor = all[i]->name;  // headings' anchors are lower case
        // The unsigned char parameter matters: tolower is undefined for negative values, which a
        // plain char can hold.
        std::transform(anchor.begin(), anchor.end(), anchor.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        md << (i ? ",\n" : "") << "[`" << all[i]->name << "`](#" << anchor << ")";
    }
    md << "\n";

    for (const TypeInfo* t : all) {
        // Blocks of one type's section, a blank line apart.
        std::vector<std::string> blocks{"## " + t->name};
        if (!t->create) blocks.push_back("Not made from files (the engine or another component adds it).");
        if (!t->lookups.empty()) {
            std::string b = "Looks up:";
            for (std::size_t i = 0; i < t->lookups.size(); ++i) {
                // The brackets hold what is known beyond the name: "X" (C) for a required object
                // with component C, "X" (C, optional) when it may be absent, "X" (optional) when
                // no component is named either. A required object without a component gets no
                // brackets.
                auto& l = t->lookups[i];
                b += std::string(i ? ", " : " ") + "\"" + l.object + "\"";
                if (!l.component.empty() || !l.required)
                    b += " (" + l.component + (!l.component.empty() && !l.required ? ", " : "") +
                         (l.required ? "" : "optional") + ")";
            }
            blocks.push_back(b);
        }
        if (!t->resources.empty()) {
            std::string b = "Loads by name:";
            for (std::size_t i = 0; i < t->resources.size(); ++i)
                b += std::string(i ? ", " : " ") + "\"" + t->resources[i].name + "\"";
            blocks.push_back(b);
        }
        if (!t->fields.empty()) {
            // The probe is created but never started here, so each field's read function must work
            // on a bare component. Without a create function there is no probe, and the default
            // cells stay empty.
            std::unique_ptr<Component> probe = t->create ? t->create() : nullptr;
            std::string b = "| Field | Type | Default |\n|---|---|---|";
            for (auto& f : t->fields) {
                std::string def = probe && f.read ? "`" + show(f.read(*probe)) + "`" : "";
                b += "\n| `" + f.name + "` | " + fieldType(types, f) + " | " + def + " |";
            }
            blocks.push_back(b);
        }
        if (!t->operations.empty()) {
            std::string b = "Operations:";
            for (std::size_t i = 0; i < t->operations.size(); ++i)
                b += std::string(i ? ", " : " ") + "`" + t->operations[i].name + "(" +
                     argName(t->operations[i].arg) + ")`";
            blocks.push_back(b);
        }
        // The newline before each block gives the blank line that Markdown needs ahead of a table
        // or a new paragraph.
        for (auto& b : blocks) md << "\n" << b << "\n";
    }
    return md.str();
}

}  // namespace booster::app
