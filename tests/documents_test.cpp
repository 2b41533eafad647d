// What the documents that ship with the program say of it holds: the
// version in the changelog's newest entry and the installed manual page's
// header is the one the program gives, and the manual's table of the most bytes
// each field keeps is the tests' own.
#include <gtest/gtest.h>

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

// The version is written in project() alone; the changelog's newest entry
// is written by hand and must follow it.
TEST(documents, name_the_version_the_program_gives) {
  wiring where;
  where.arguments = {"--version"};
  const std::string version =
      between({run_program("", where).out}, "travel_consumers ", "\n");
  ASSERT_NE(version, "");
  EXPECT_EQ(between(lines_of(SOURCE_DIR "/packaging/changelog"),
                    "travel-consumers (", ") "),
            version)
      << "the changelog's newest entry is not of the program's version";
  EXPECT_EQ(between(lines_of(MANUAL_PAGE), "\"travel_consumers ", "\""),
            version);
}

// The rows of the manual's one table, after its options and its heading.
std::vector<std::string> table_rows() {
  std::vector<std::string> rows;
  bool inside = false;
  for (const std::string& line : lines_of(MANUAL_PAGE)) {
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

TEST(documents, manual_gives_each_fields_limit) {
  const std::vector<std::string> rows = table_rows();
  ASSERT_EQ(rows.size(), std::size(text_limits) + 1);
  for (std::size_t i = 0; i < std::size(text_limits); ++i) {
    EXPECT_EQ(rows[i].substr(rows[i].rfind('|') + 1),
              std::to_string(text_limits[i].longest))
        << rows[i];
  }
  EXPECT_EQ(rows.back().substr(rows.back().rfind('|') + 1), "a number");
}

}  // namespace
