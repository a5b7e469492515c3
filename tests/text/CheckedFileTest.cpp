#include "CheckedFile.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

void WriteBytes(const std::filesystem::path& path, std::size_t size) {
  std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

// Every kind of name a user or another program could leave where a file is expected. Reading
// must answer at once: a FIFO without a writer would block an open for ever, one with a
// writer a read; a character device never ends.
TEST(CheckedFile, WhatIsReadAndWhatIsRefused) {
  tw_test::TTempDir dir;
  WriteBytes(dir / "small", 10);
  WriteBytes(dir / "exact", 100);
  WriteBytes(dir / "large", 101);
  WriteBytes(dir / "empty", 0);
  std::filesystem::create_directory(dir / "folder");
  std::filesystem::create_symlink(dir / "small", dir / "link");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir / "fed-fifo").c_str(), 0600), 0);
  // A writer holding the second FIFO open with bytes in it.
  const int writer = ::open((dir / "fed-fifo").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "xxxx", 4), 4);
  // A socket file.
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (dir / "socket").string();
  ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

  struct TCase {
    const char* Name;
    std::string Path;
    TFileRead Whole;       // ReadRegularFile with at most 100 bytes
    std::size_t HeadSize;  // ReadFileHead of 50 bytes: how many, or SIZE_MAX for a refusal
  };
  const TCase cases[] = {
      {"small file", (dir / "small").string(), TFileRead::frOk, 10},
      {"file of exactly the limit", (dir / "exact").string(), TFileRead::frOk, 50},
      {"file over the limit", (dir / "large").string(), TFileRead::frTooLarge, 50},
      {"empty file", (dir / "empty").string(), TFileRead::frOk, 0},
      {"link to a file", (dir / "link").string(), TFileRead::frOk, 10},
      {"missing", (dir / "missing").string(), TFileRead::frCannotOpen, SIZE_MAX},
      {"empty name", "", TFileRead::frCannotOpen, SIZE_MAX},
      {"folder", (dir / "folder").string(), TFileRead::frCannotOpen, SIZE_MAX},
      {"FIFO without writer", (dir / "fifo").string(), TFileRead::frCannotOpen, SIZE_MAX},
      {"FIFO with a writer", (dir / "fed-fifo").string(), TFileRead::frCannotOpen, SIZE_MAX},
      {"socket", socketPath, TFileRead::frCannotOpen, SIZE_MAX},
      {"endless device", "/dev/zero", TFileRead::frCannotOpen, SIZE_MAX},
      {"empty device", "/dev/null", TFileRead::frCannotOpen, SIZE_MAX},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::uint8_t> bytes = {1, 2, 3};
    EXPECT_EQ(ReadRegularFile(c.Path, bytes, 100), c.Whole);
    if (c.Whole != TFileRead::frOk) {
      EXPECT_TRUE(bytes.empty());
    }
    bytes = {1, 2, 3};
    EXPECT_EQ(ReadFileHead(c.Path, bytes, 50), c.HeadSize != SIZE_MAX);
    EXPECT_EQ(bytes.size(), c.HeadSize == SIZE_MAX ? 0 : c.HeadSize);
  }
  ::close(writer);
  ::close(sock);
}

}  // namespace
