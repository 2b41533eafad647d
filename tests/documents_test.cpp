// What the documents that ship with the program say of it holds: the
// version in the changelog's newest entry and the installed manual page's
// header is the one the program gives, and the manual's table of the most bytes
// each field keeps is the tests' own, which a manual of another limit
// must be seen to fail.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "child.h"
#include "transcript.h"

namespace {

std::vector<std::string> lines_of(const char* path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    lines.push_back(line);
  }
  return lines;
}

// The text between open and close in the first line that has both.
std::string between(const std::vector<std::string>& lines,
                    const std::string& open, const std::string& close) {
  for (const std::string& line : lines) {
    const std::size_t start = line.find(open);
    if (start == std::string::npos) {
      continue;
    }
    const std::size_t end = line.find(close, start + open.size());
    if (end != std::string::npos) {
      return line.substr(start + open.size(), end - start - open.size());
    }
  }
  return "";
}

// The version is written in project() alone; NEWS.md's newest release is
// written by hand and must follow it.
TEST(documents, name_the_version_the_program_gives) {
  wiring where;
  where.arguments = {"--version"};
  const std::string version =
      between({run_program("", where).out}, "travel_consumers ", "\n");
  ASSERT_NE(version, "");
  EXPECT_EQ(between(lines_of(SOURCE_DIR "/NEWS.md"), "## ", " ("), version)
      << "NEWS.md's newest release is not the program's version";
  EXPECT_EQ(between(lines_of(MANUAL_PAGE), "\"travel_consumers ", "\""),
            version);
}

// The rows of a manual's one table, after its options and its heading.
std::vector<std::string> table_rows(const char* manual) {
  std::vector<std::string> rows;
  bool inside = false;
  for (const std::string& line : lines_of(manual)) {
    inside = (inside || line == ".TS") && line != ".TE";
    if (inside && line.find('|') != std::string::npos &&
        line.rfind("tab(", 0) != 0) {
      rows.push_back(line);
    }
  }
  if (!rows.empty()) {
    rows.erase(rows.begin());
  }
  return rows;
}

void expect_each_fields_limit(const char* manual) {
  const std::vector<std::string> rows = table_rows(manual);
  ASSERT_EQ(rows.size(), std::size(text_limits) + 1);
  for (std::size_t i = 0; i < std::size(text_limits); ++i) {
    EXPECT_EQ(rows[i].substr(rows[i].rfind('|') + 1),
              std::to_string(text_limits[i].longest))
        << rows[i];
  }
  EXPECT_EQ(rows.back().substr(rows.back().rfind('|') + 1), "a number");
}

TEST(documents, manual_gives_each_fields_limit) {
  expect_each_fields_limit(MANUAL_PAGE);
}

// The same check must see a manual that gives City one byte more.
std::string other_limit;

TEST(documents, a_manual_with_another_limit_is_refused) {
  const std::vector<std::string> lines = lines_of(MANUAL_PAGE);
  const std::string city =
      "City|City|" + std::to_string(most_kept(&record::city));
  std::size_t changed = 0;
  other_limit = testing::TempDir() + "travel_consumers_other_limit.1";
  {
    std::ofstream page(other_limit);
    for (const std::string& line : lines) {
      const bool is_city = line == city;
      changed += is_city ? 1 : 0;
      page << (is_city
                   ? "City|City|" + std::to_string(most_kept(&record::city) + 1)
                   : line)
           << '\n';
    }
  }
  ASSERT_EQ(changed, 1U) << "no row " << city << " in " << MANUAL_PAGE;
  EXPECT_NONFATAL_FAILURE(expect_each_fields_limit(other_limit.c_str()),
                          "City|City|");
  std::remove(other_limit.c_str());
}

}  // namespace
