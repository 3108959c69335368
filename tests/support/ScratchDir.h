// A fresh empty directory per test, removed with everything in it afterwards.
// Shared by every test that writes files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tg::testing_support {

class ScratchDir {
 public:
  // Must be constructed while a test is running, as current_test_info() is null otherwise. The
  // process id keeps parallel runs apart, but two instances within one test share a path, and the
  // second empties it.
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        std::string("tg-") + info->test_suite_name() + "-" + info->name() + "-" + std::to_string(::getpid());
    // Parameterised suites and cases have slashes in their names, which would otherwise turn into
    // nested directories.
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  void Write(const std::string& name, const std::string& content) const {
    // The temporary stream closes at the end of this statement, so a Read that follows sees the
    // whole content.
    std::ofstream(path_ / name, std::ios::binary) << content;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // File names in the directory, sorted.
  std::vector<std::string> Files() const {
    // Directory iteration has no specified order, hence the sort; subdirectories are not descended
    // into.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace tg::testing_support
