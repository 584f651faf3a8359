/*
 * Carries out the FileSystem operations with POSIX calls and reports failure as the errno value, 0
 * meaning success; Exists answers yes or no instead. A handle from CreateEmpty is a plain
 * descriptor that the caller passes to Write and Sync and gives up with Close. The one shared
 * instance holds no state of its own.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "hosts/desktop/file_system.h"

namespace Tessivar::Desktop {
namespace {

class PosixFileSystem final : public FileSystem {
 public:
  int ReadAll(const std::string& path, std::string& out) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    out.clear();
    char buffer[16384];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0) {
        if (errno == EINTR) continue;
        // Saved first, since close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return error;
      }
      if (got == 0) break;
      out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return 0;
  }

  bool Exists(const std::string& path) override {
    struct stat info {};
    // lstat does not follow links, so a symbolic link counts as existing even when its target is
    // gone.
    return ::lstat(path.c_str(), &info) == 0;
  }

  int CreateEmpty(const std::string& path, int& handle) override {
    handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return handle < 0 ? errno : 0;
  }

  int Write(int handle, std::string_view bytes) override {
    // write may accept fewer bytes than offered: if 4096 of 10000 go out, the loop continues with
    // the remaining 5904. A call interrupted by a signal is tried again.
    while (!bytes.empty()) {
      const ssize_t put = ::write(handle, bytes.data(), bytes.size());
      if (put < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return 0;
  }

  int Sync(int handle) override { return ::fsync(handle) == 0 ? 0 : errno; }
  int Close(int handle) override { return ::close(handle) == 0 ? 0 : errno; }

  int Rename(const std::string& from, const std::string& to) override {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }

  int RenameNoReplace(const std::string& from, const std::string& to) override {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Only these two errors lead to the fallback; others, such as EEXIST for a taken name, go
    // straight back to the caller.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: a hard link fails on an existing name just the same.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    return ::unlink(from.c_str()) == 0 ? 0 : errno;
  }

  int SyncFolder(const std::string& path) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
  }

  int Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

  int MakeFolders(const std::string& path) override {
    // For "/a/b/c" this makes "/a", "/a/b" and then the whole path, where find returns npos and
    // the loop ends. Searching from index 1 skips the leading slash, and folders already there are
    // passed over.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
      const std::string prefix = path.substr(0, slash);
      if (!prefix.empty() && ::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return errno;
      if (slash == std::string::npos) return 0;
    }
  }
};

}  // namespace

FileSystem& PosixFiles() {
  static PosixFileSystem files;
  return files;
}

}  // namespace Tessivar::Desktop
