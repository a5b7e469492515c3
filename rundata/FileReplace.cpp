#include "FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

int TFileOps::OpenExisting(const std::string& path) const {
  return ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
}

int TFileOps::CreateTemporary(std::string& pathTemplate) const {
  return ::mkostemp(pathTemplate.data(), O_CLOEXEC);
}

ssize_t TFileOps::Write(int fd, const void* data, std::size_t size) const {
  return ::write(fd, data, size);
}

bool TFileOps::Flush(int fd) const {
  return ::fsync(fd) == 0;
}

bool TFileOps::Rename(const std::string& from, const std::string& to) const {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

const TFileOps& SystemFileOps() {
  static const TFileOps ops;
  return ops;
}

namespace {

std::string SystemError(const std::string& what, int error) {
  return what + ": " + std::strerror(error);
}

// Removes the unfinished new file unless it has been renamed into place.
class TTemporaryFile {
 public:
  TTemporaryFile(std::string path, int fd) : FPath(std::move(path)), FFd(fd) {}
  ~TTemporaryFile() {
    Close();
    if (!FKept) ::unlink(FPath.c_str());
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  int Fd() const { return FFd; }
  const std::string& Path() const { return FPath; }
  // False when closing reports a late write error (some file systems only report it here).
  bool Close() {
    if (FFd < 0) return true;
    const int fd = FFd;
    FFd = -1;
    return ::close(fd) == 0;
  }
  void Keep() { FKept = true; }

 private:
  std::string FPath;
  int FFd;
  bool FKept = false;
};

bool WriteAll(const TFileOps& ops, int fd, std::span<const uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ops.Write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// The folder's entry for the rename reaches the disk as well; a failure here changes nothing
// about the file itself, which is already complete under its name.
void FlushFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool ReplaceFileContents(const std::string& path, std::span<const uint8_t> bytes,
                         const TFileTime& modified, std::string& reason, const TFileOps& ops) {
  reason.clear();
  // Replace the file a link points to, not the link.
  char resolved[PATH_MAX];
  if (!::realpath(path.c_str(), resolved)) {
    reason = SystemError("cannot find the file", errno);
    return false;
  }
  const std::string target = resolved;
  struct stat old {};
  if (::stat(target.c_str(), &old) != 0) {
    reason = SystemError("cannot examine the file", errno);
    return false;
  }
  const std::filesystem::path targetPath(target);
  std::string pathTemplate =
      (targetPath.parent_path() / ("." + targetPath.filename().string() + ".XXXXXX")).string();
  const int fd = ops.CreateTemporary(pathTemplate);
  if (fd < 0) {
    reason = SystemError("cannot create a new file in the folder", errno);
    return false;
  }
  TTemporaryFile temporary(pathTemplate, fd);
  if (!WriteAll(ops, fd, bytes)) {
    reason = SystemError("cannot write the new file", errno);
    return false;
  }
  // The owner cannot be kept for another user's file; the permission bits are what matters.
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) errno = 0;
  ::fchmod(fd, old.st_mode & 07777);
  const struct timespec times[2] = {
      old.st_atim,
      {static_cast<time_t>(modified.FSeconds), static_cast<long>(modified.FNanoseconds)}};
  if (::futimens(fd, times) != 0) {
    reason = SystemError("cannot set the file's time", errno);
    return false;
  }
  if (!ops.Flush(fd)) {
    reason = SystemError("cannot flush the new file to the disk", errno);
    return false;
  }
  if (!temporary.Close()) {
    reason = SystemError("cannot close the new file", errno);
    return false;
  }
  if (!ops.Rename(temporary.Path(), target)) {
    reason = SystemError("cannot put the new file in place of the old one", errno);
    return false;
  }
  temporary.Keep();
  FlushFolder(targetPath.parent_path().string());
  return true;
}
