#pragma once
// The component reference (booster --list-types, docs/components.md): every registered type, its
// fields with their types and defaults, its operations and the objects it looks up by name.
#include <string>

#include "platform/core/Reflection.h"

namespace booster::app {

// The reference as Markdown.
std::string componentReference(const TypeRegistry& types);

}  // namespace booster::app
