/*
 * Picks the data directory and makes sure it is usable. ResolveDataDirectory feeds the
 * environment's values to ChooseDataDirectory, creates the result with any missing parents, then
 * checks it. A failure at any of these steps leaves as a StorageError, so a returned path has
 * passed them all.
 */
#include "platform/storage/data_directory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/storage/storage_error.h"

namespace wk {
namespace {

// An unset variable becomes an empty view, since building a string_view from a null pointer is
// undefined. The view points into the environment and copies nothing.
std::string_view Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string_view(v) : std::string_view();
}

std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

}  // namespace

std::filesystem::path ChooseDataDirectory(std::string_view explicitDir, std::string_view xdgDataHome,
                                          std::string_view home) {
  if (!explicitDir.empty()) return std::filesystem::path(explicitDir);
  // With "data" here and a home of "/home/u", the relative value is skipped and the result is
  // "/home/u/.local/share/wildkin".
  if (!xdgDataHome.empty() && std::filesystem::path(xdgDataHome).is_absolute()) {
    return std::filesystem::path(xdgDataHome) / "wildkin";
  }
  if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / "wildkin";
  throw StorageError("cannot choose a data directory: HOME is not set; pass --data-dir DIR");
}

void CheckDataDirectory(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    throw StorageError("data directory " + Quoted(dir) + " is not a directory");
  }
  // A directory needs execute permission as well, because without it the files inside cannot be
  // opened.
  if (::access(dir.c_str(), R_OK | W_OK | X_OK) != 0) {
    throw StorageError("data directory " + Quoted(dir) + " cannot be read and written: " + std::strerror(errno));
  }
}

std::filesystem::path ResolveDataDirectory(std::string_view explicitDir) {
  std::filesystem::path dir = ChooseDataDirectory(explicitDir, Env("XDG_DATA_HOME"), Env("HOME"));
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) throw StorageError("cannot create data directory " + Quoted(dir) + ": " + ec.message());
  CheckDataDirectory(dir);
  return dir;
}

}  // namespace wk
