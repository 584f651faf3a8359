/*
 * Keeps one text in one file through the FileSystem it is given, so that a failed save leaves the
 * previous file in place. Write builds the new content in a temporary file and renames it over the
 * old one; a step that fails before that ends in Fail. Read hands back only valid UTF-8 and
 * otherwise calls SetAside, so that the next save does not overwrite what could not be read.
 */
#include "hosts/desktop/file_storage.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>
#include <utf8.h>

namespace Tessivar::Desktop {

// Members are initialised in the order of their declaration, which path_ and temp_ rely on: each
// is built from the one before it.
FileStorage::FileStorage(std::string folder, const std::string& fileName, FileSystem& files, Log log)
    : folder_(std::move(folder)),
      path_(folder_ + "/" + fileName),
      temp_(path_ + ".tmp"),
      files_(files),
      log_(std::move(log)) {}

std::optional<std::string> FileStorage::Read() {
  std::string text;
  const int error = files_.ReadAll(path_, text);
  if (error == ENOENT) return std::nullopt;
  if (error != 0) {
    log_(fmt::format("[Quorvane] cannot read {}: {}", path_, std::strerror(error)));
    SetAside();
    return std::nullopt;
  }
  if (!utf8::is_valid(text.begin(), text.end())) {
    log_(fmt::format("[Quorvane] {} is not text", path_));
    SetAside();
    return std::nullopt;
  }
  return text;
}

bool FileStorage::Fail(std::string_view step, int error, int handle) {
  // A negative handle means there is nothing to close: the file was never opened, or Close has
  // already been called on it.
  if (handle >= 0) files_.Close(handle);
  files_.Remove(temp_);
  log_(fmt::format("[Quorvane] settings not saved ({} {}: {}); the previous file stays", step, temp_,
                   std::strerror(error)));
  return false;
}

bool FileStorage::Write(std::string_view text) {
  if (!files_.Exists(folder_)) {
    if (const int error = files_.MakeFolders(folder_)) return Fail("creating the folder of", error, -1);
  }
  int handle = -1;
  if (const int error = files_.CreateEmpty(temp_, handle)) return Fail("creating", error, -1);
  if (const int error = files_.Write(handle, text)) return Fail("writing", error, handle);
  // The content must be durable before the rename, or a power cut could leave the real name on an
  // empty or partial file.
  if (const int error = files_.Sync(handle)) return Fail("syncing", error, handle);
  if (const int error = files_.Close(handle)) return Fail("closing", error, -1);
  if (const int error = files_.Rename(temp_, path_)) return Fail("renaming", error, -1);
  // The new file is in place; only its survival of a power cut is in doubt.
  if (const int error = files_.SyncFolder(folder_)) {
    log_(fmt::format("[Quorvane] settings saved, but syncing {} failed: {}", folder_, std::strerror(error)));
  }
  return true;
}

void FileStorage::SetAside() {
  for (int n = 1; n < 10000; ++n) {
    const std::string aside = fmt::format("{}.bad-{}", path_, n);
    const int error = files_.RenameNoReplace(path_, aside);
    // With .bad-1 and .bad-2 taken, the third round moves the file to .bad-3.
    if (error == EEXIST) continue;
    if (error == 0) {
      files_.SyncFolder(folder_);
      // ENOENT means the file is already gone, so there is nothing to move or report.
      log_(fmt::format("[Quorvane] unreadable settings moved to {}; starting afresh", aside));
    } else if (error != ENOENT) {
      log_(fmt::format("[Quorvane] cannot move {} aside: {}", path_, std::strerror(error)));
    }
    return;
  }
  log_(fmt::format("[Quorvane] cannot move {} aside: too many earlier copies", path_));
}

std::optional<std::string> UserDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is passed over and HOME is tried instead.
  if (data != nullptr && data[0] == '/') return std::string(data) + "/quorvane";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/quorvane";
  return std::nullopt;
}

}  // namespace Tessivar::Desktop
