// The few file operations the settings file needs, behind a seam so that a test can make any one
// of them fail or stop the program between two of them. Every call returns 0 or an errno value.
#pragma once

#include <string>
#include <string_view>

namespace Tessivar::Desktop {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The whole content of a file into `out`; ENOENT when there is no such file.
  virtual int ReadAll(const std::string& path, std::string& out) = 0;
  virtual bool Exists(const std::string& path) = 0;
  // Creates the file or empties it, opened for writing; `handle` is only valid on success.
  virtual int CreateEmpty(const std::string& path, int& handle) = 0;
  // Writes all of `bytes`, retrying short writes.
  virtual int Write(int handle, std::string_view bytes) = 0;
  // Makes the file's content durable before returning.
  virtual int Sync(int handle) = 0;
  virtual int Close(int handle) = 0;
  // Atomically replaces `to` with `from`.
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  // Atomically moves `from` to `to`; EEXIST, and nothing changed, when `to` exists.
  virtual int RenameNoReplace(const std::string& from, const std::string& to) = 0;
  // Makes the folder's entries (names created, renamed or removed) durable.
  virtual int SyncFolder(const std::string& path) = 0;
  virtual int Remove(const std::string& path) = 0;
  // Creates the folder and any missing parents; 0 when it already exists.
  virtual int MakeFolders(const std::string& path) = 0;
};

// The operating system's files.
FileSystem& PosixFiles();

}  // namespace Tessivar::Desktop
