// The saved settings as one file in the user's data folder, replaced atomically on each save.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "hosts/desktop/file_system.h"
#include "runtime/host.h"

namespace Tessivar::Desktop {

class FileStorage final : public Runtime::Storage {
 public:
  using Log = std::function<void(std::string_view)>;

  // Keeps `fileName` inside `folder`, which is created on the first save when missing.
  FileStorage(std::string folder, const std::string& fileName, FileSystem& files, Log log);

  // The file's text; none when it does not exist. A file that cannot be read, or is not UTF-8, is
  // set aside first.
  std::optional<std::string> Read() override;
  // Writes a temporary file beside the old one, syncs it, renames it over the old one and syncs
  // the folder. Any failure before the rename is logged, removes the temporary file and returns
  // false with the old file whole.
  bool Write(std::string_view text) override;
  // Renames the file to `<name>.bad-<n>` with the first n that names no file, so that no earlier
  // set-aside file is ever replaced.
  void SetAside() override;

  const std::string& Path() const { return path_; }

 private:
  bool Fail(std::string_view step, int error, int handle);

  std::string folder_;
  std::string path_;
  std::string temp_;
  FileSystem& files_;
  Log log_;
};

// The folder for the user's data: $XDG_DATA_HOME/quorvane, else $HOME/.local/share/quorvane; none
// when neither variable is set.
std::optional<std::string> UserDataFolder();

}  // namespace Tessivar::Desktop
