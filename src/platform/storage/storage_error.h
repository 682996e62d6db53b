#pragma once
// Raised at the edge of the process when the data directory or the preference file cannot be
// used at all (missing permissions, not a directory, locked by another process). The message is
// meant to be shown to the person running the game as it stands.
#include <stdexcept>
#include <string>

namespace wk {

class StorageError : public std::runtime_error {
 public:
  explicit StorageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace wk
