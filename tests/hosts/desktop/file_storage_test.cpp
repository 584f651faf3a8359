#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "hosts/desktop/file_storage.h"

namespace Tessivar::Desktop {
namespace {

namespace fs = std::filesystem;

const std::string OLD_TEXT = R"({"duel_money":"120","lang":"fr"})";
const std::string NEW_TEXT = R"({"duel_money":"4500","lang":"de","tilt3":0.25})";

// Files in memory that know what a power cut would keep. A file's content survives only once
// synced. A change of names (a file made, renamed or removed) may reach the disk at any moment
// after it is made, in the order the changes were made, and has surely reached it once its folder
// is synced: so a cut may find a rename done or not done, whatever came after it. The program can
// be stopped before any step; that step and all after it then do nothing (a write that is stopped
// keeps half its bytes).
class CrashModelFiles final : public FileSystem {
 public:
  int stopAt = -1;
  int steps = 0;

  int ReadAll(const std::string& path, std::string& out) override {
    const auto name = names_.find(path);
    if (name == names_.end()) return ENOENT;
    out = inodes_[name->second].data;
    return 0;
  }
  bool Exists(const std::string& path) override { return path == FOLDER || names_.contains(path); }

  int CreateEmpty(const std::string& path, int& handle) override {
    if (Stopped()) return EIO;
    auto name = names_.find(path);
    if (name == names_.end()) {
      name = names_.emplace(path, nextInode_++).first;
      pending_.push_back({.to = path, .inode = name->second});
    }
    inodes_[name->second].data.clear();
    handle = nextHandle_++;
    handles_[handle] = name->second;
    return 0;
  }
  int Write(int handle, std::string_view bytes) override {
    if (Stopped()) {
      if (steps == stopAt + 1) inodes_[handles_[handle]].data.append(bytes.substr(0, bytes.size() / 2));
      return EIO;
    }
    inodes_[handles_[handle]].data.append(bytes);
    return 0;
  }
  int Sync(int handle) override {
    if (Stopped()) return EIO;
    Inode& inode = inodes_[handles_[handle]];
    inode.durable = inode.data;
    return 0;
  }
  int Close(int handle) override {
    if (Stopped()) return EIO;
    handles_.erase(handle);
    return 0;
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (Stopped()) return EIO;
    if (!names_.contains(from)) return ENOENT;
    Apply(names_, {.from = from, .to = to});
    pending_.push_back({.from = from, .to = to});
    return 0;
  }
  int RenameNoReplace(const std::string& from, const std::string& to) override {
    if (names_.contains(to)) return EEXIST;
    return Rename(from, to);
  }
  int SyncFolder(const std::string&) override {
    if (Stopped()) return EIO;
    durableNames_ = names_;
    pending_.clear();
    return 0;
  }
  int Remove(const std::string& path) override {
    if (Stopped()) return EIO;
    if (!names_.contains(path)) return ENOENT;
    Apply(names_, {.from = path});
    pending_.push_back({.from = path});
    return 0;
  }
  int MakeFolders(const std::string&) override { return Stopped() ? EIO : 0; }

  // Changes of names made since the folder was last synced.
  int PendingNameChanges() const { return static_cast<int>(pending_.size()); }

  // The power comes back with the first `reached` of the pending changes of names on the disk and
  // only the synced content of each file, and the program runs again.
  void PowerCut(int reached) {
    names_ = durableNames_;
    for (int i = 0; i < reached && i < PendingNameChanges(); ++i)
      Apply(names_, pending_[static_cast<std::size_t>(i)]);
    durableNames_ = names_;
    pending_.clear();
    for (auto& [id, inode] : inodes_) inode.data = inode.durable;
    handles_.clear();
    stopAt = -1;
  }

  static constexpr const char* FOLDER = "/data";

 private:
  struct Inode {
    std::string data, durable;
  };
  // A name made (`to` only, for `inode`), moved (`from` to `to`) or removed (`from` only).
  struct NameChange {
    std::string from, to;
    int inode = 0;
  };
  // Every change is replayed on the names it was made on, so its source is always there: a missing
  // one means the model itself has gone wrong, and nothing the program did could be judged by it.
  static void Apply(std::map<std::string, int>& names, const NameChange& change) {
    int inode = change.inode;
    if (!change.from.empty()) {
      const auto name = names.find(change.from);
      if (name == names.end()) {
        ADD_FAILURE() << "the file model moves or removes " << change.from << ", which it does not hold";
        return;
      }
      inode = name->second;
      names.erase(name);
    }
    if (!change.to.empty()) names[change.to] = inode;
  }
  bool Stopped() {
    const int step = steps++;
    return stopAt >= 0 && step >= stopAt;
  }

  std::map<std::string, int> names_, durableNames_;
  std::vector<NameChange> pending_;
  std::map<int, Inode> inodes_;
  std::map<int, int> handles_;
  int nextInode_ = 1, nextHandle_ = 3;
};

// The real files, with the n-th changing step failing as a full or read-only disk would.
class FailingFiles final : public FileSystem {
 public:
  int failAt = -1;
  int steps = 0;

  int ReadAll(const std::string& path, std::string& out) override { return real_.ReadAll(path, out); }
  bool Exists(const std::string& path) override { return real_.Exists(path); }
  int CreateEmpty(const std::string& path, int& handle) override {
    return Fails() ? EROFS : real_.CreateEmpty(path, handle);
  }
  int Write(int handle, std::string_view bytes) override {
    if (!Fails()) return real_.Write(handle, bytes);
    real_.Write(handle, bytes.substr(0, bytes.size() / 3));
    return ENOSPC;
  }
  int Sync(int handle) override { return Fails() ? EIO : real_.Sync(handle); }
  int Close(int handle) override {
    if (!Fails()) return real_.Close(handle);
    real_.Close(handle);  // close releases the descriptor even when it reports an error
    return EIO;
  }
  int Rename(const std::string& from, const std::string& to) override {
    return Fails() ? EROFS : real_.Rename(from, to);
  }
  int RenameNoReplace(const std::string& from, const std::string& to) override {
    return Fails() ? EROFS : real_.RenameNoReplace(from, to);
  }
  int SyncFolder(const std::string& path) override { return Fails() ? EIO : real_.SyncFolder(path); }
  int Remove(const std::string& path) override { return real_.Remove(path); }
  int MakeFolders(const std::string& path) override { return Fails() ? EROFS : real_.MakeFolders(path); }

 private:
  bool Fails() { return steps++ == failAt; }
  FileSystem& real_ = PosixFiles();
};

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "storage-test-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path); }
  std::vector<std::string> Names() const {
    std::vector<std::string> result;
    for (const auto& entry : fs::directory_iterator(path)) result.push_back(entry.path().filename().string());
    std::sort(result.begin(), result.end());
    return result;
  }
  std::string path;
};

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Logged {
  std::vector<std::string> lines;
  FileStorage::Log Sink() {
    return [this](std::string_view line) { lines.emplace_back(line); };
  }
};

TEST(FileStorage, PowerCutBeforeAnyStepOfASaveKeepsTheOldOrTheNewText) {
  int stepsOfASave = 0;
  // Each step the save may be stopped before, with each number of its changes of names on the disk.
  for (int stop = 0; stepsOfASave == 0; ++stop) {
    for (int reached = 0;; ++reached) {
      CrashModelFiles files;
      Logged log;
      FileStorage first(CrashModelFiles::FOLDER, "settings.json", files, log.Sink());
      ASSERT_TRUE(first.Write(OLD_TEXT));
      files.steps = 0;
      files.stopAt = stop;
      const bool finished = first.Write(NEW_TEXT);
      if (finished && files.steps <= stop) {
        stepsOfASave = files.steps;
        break;
      }
      if (reached > files.PendingNameChanges()) break;
      files.PowerCut(reached);

      FileStorage again(CrashModelFiles::FOLDER, "settings.json", files, log.Sink());
      const std::optional<std::string> found = again.Read();
      ASSERT_TRUE(found == OLD_TEXT || found == NEW_TEXT)
          << "stopped before step " << stop << " with " << reached
          << " changes of names on the disk: " << found.value_or("(none)");
      // The next save, after the restart, goes through whatever the interrupted one left behind.
      ASSERT_TRUE(again.Write(NEW_TEXT)) << stop << " " << reached;
      EXPECT_EQ(again.Read(), NEW_TEXT) << stop << " " << reached;
      files.PowerCut(0);
      EXPECT_EQ(again.Read(), NEW_TEXT)
          << "a finished save must survive a power cut, step " << stop << " " << reached;
    }
  }
  EXPECT_GE(stepsOfASave, 6);  // create, write, sync, close, rename, sync the folder
}

TEST(FileStorage, EachFailingStepOfASaveLeavesTheOldFileWholeAndTheNextSaveWorks) {
  for (int fail = 0;; ++fail) {
    TempFolder folder;
    FailingFiles files;
    Logged log;
    FileStorage storage(folder.path, "settings.json", files, log.Sink());
    ASSERT_TRUE(storage.Write(OLD_TEXT));
    files.steps = 0;
    files.failAt = fail;
    const bool saved = storage.Write(NEW_TEXT);
    if (files.steps <= fail) break;  // every step has been made to fail

    ASSERT_FALSE(log.lines.empty()) << "a failed step must be logged, step " << fail;
    const std::string onDisk = Slurp(fs::path(folder.path) / "settings.json");
    if (saved) {
      EXPECT_EQ(onDisk, NEW_TEXT) << fail;
    } else {
      EXPECT_EQ(onDisk, OLD_TEXT) << fail;
      EXPECT_EQ(storage.Read(), OLD_TEXT) << fail;
    }
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"settings.json"}) << "left behind, step " << fail;

    files.failAt = -1;
    ASSERT_TRUE(storage.Write(NEW_TEXT)) << fail;
    EXPECT_EQ(Slurp(fs::path(folder.path) / "settings.json"), NEW_TEXT) << fail;
  }
}

TEST(FileStorage, FirstSaveCreatesTheFolderAndAMissingFileReadsAsNone) {
  TempFolder root;
  const std::string folder = root.path + "/share/quorvane";
  Logged log;
  FileStorage storage(folder, "settings.json", PosixFiles(), log.Sink());
  EXPECT_EQ(storage.Read(), std::nullopt);
  ASSERT_TRUE(storage.Write(NEW_TEXT));
  EXPECT_EQ(Slurp(folder + "/settings.json"), NEW_TEXT);
  EXPECT_TRUE(log.lines.empty());
}

TEST(FileStorage, SetAsideNeverReplacesAnEarlierCopy) {
  TempFolder folder;
  Logged log;
  FileStorage storage(folder.path, "settings.json", PosixFiles(), log.Sink());
  std::ofstream(folder.path + "/settings.json.bad-1") << "first broken file";
  std::ofstream(folder.path + "/settings.json") << "{ broken";

  storage.SetAside();
  EXPECT_EQ(Slurp(folder.path + "/settings.json.bad-1"), "first broken file");
  EXPECT_EQ(Slurp(folder.path + "/settings.json.bad-2"), "{ broken");
  EXPECT_EQ(storage.Read(), std::nullopt);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("settings.json.bad-2"), std::string::npos);

  // Nothing to move: no copy made, nothing logged.
  storage.SetAside();
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"settings.json.bad-1", "settings.json.bad-2"}));
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(FileStorage, AFileThatIsNotTextIsSetAsideOnRead) {
  TempFolder folder;
  Logged log;
  FileStorage storage(folder.path, "settings.json", PosixFiles(), log.Sink());
  const std::string garbage("\x89PNG\r\n\x1a\n\xff\xfe", 10);
  std::ofstream(folder.path + "/settings.json", std::ios::binary) << garbage;

  EXPECT_EQ(storage.Read(), std::nullopt);
  EXPECT_EQ(Slurp(folder.path + "/settings.json.bad-1"), garbage);
  ASSERT_TRUE(storage.Write(OLD_TEXT));
  EXPECT_EQ(storage.Read(), OLD_TEXT);
  EXPECT_EQ(Slurp(folder.path + "/settings.json.bad-1"), garbage);
}

TEST(FileStorage, DataFolderFollowsXdgThenHome) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";

  setenv("XDG_DATA_HOME", "/x/data", 1);
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(UserDataFolder(), "/x/data/quorvane");
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(UserDataFolder(), "/home/p/.local/share/quorvane");
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  EXPECT_EQ(UserDataFolder(), std::nullopt);

  if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  if (savedHome) setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace Tessivar::Desktop
