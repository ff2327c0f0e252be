#pragma once
#include <stdexcept>
#include <string>

namespace booster {

// A broken asset: a scene, template, controller, action map or sound that cannot be used.
// The message names the file and, for JSON, the place in it ("file: /objects/2/name: ...").
class LoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace booster
