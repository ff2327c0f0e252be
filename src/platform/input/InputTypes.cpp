#include "platform/input/InputTypes.h"

namespace booster {

// Nothing to register here: see the header for where the input components are registered.
void registerInputTypes(TypeRegistry&) {}

}  // namespace booster
