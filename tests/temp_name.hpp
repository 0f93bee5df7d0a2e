#pragma once
// A name in the temporary folder for the running test: the process and the test, with the
// parameter's slash of a parameterised test made a dash, so removing the path removes it all.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace hwtest {

inline std::filesystem::path tempPath(const std::string& prefix, const std::string& suffix = "") {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '-');
    return std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "-" + test + suffix);
}

}  // namespace hwtest
