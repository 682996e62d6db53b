#pragma once
// A directory of its own under the system's temporary directory, removed with everything in it
// when the object goes.
#include <filesystem>
#include <string>

namespace wk::test {

class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace wk::test
