#pragma once
// The menu screens beyond the main menu's own panels: options, controls, credits, level select.
namespace booster {
class TypeRegistry;
void registerMenuTypes(TypeRegistry& registry);
}  // namespace booster
