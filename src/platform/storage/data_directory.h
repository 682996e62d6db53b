#pragma once
// Where the game keeps its preference file: the directory given on the command line, else
// $XDG_DATA_HOME/wildkin, else ~/.local/share/wildkin.
#include <filesystem>
#include <string_view>

namespace wk {

// The directory the rules above choose, without touching the file system. `xdgDataHome` and
// `home` are the environment's values (empty when unset). A relative $XDG_DATA_HOME is ignored,
// as the base-directory convention asks. Throws StorageError when no rule applies.
std::filesystem::path ChooseDataDirectory(std::string_view explicitDir, std::string_view xdgDataHome,
                                          std::string_view home);

// Chooses the directory from the environment, creates it if needed and checks that it can be
// read and written. Throws StorageError with one clear message otherwise.
std::filesystem::path ResolveDataDirectory(std::string_view explicitDir = {});

// Throws StorageError unless `dir` is an existing directory this process can read and write.
void CheckDataDirectory(const std::filesystem::path& dir);

}  // namespace wk
