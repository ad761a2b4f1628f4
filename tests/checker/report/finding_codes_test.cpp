// The table of finding codes: each code well formed and unique, each listed
// in the manual page with the same meaning, and every finding the checker
// makes carries one of them.

#include "checker/report/finding_codes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "support/check_texts.h"

namespace mkmta::check {
namespace {

bool is_code(std::string_view code) {
  if (code.empty() || code.front() == '-' || code.back() == '-') return false;
  for (char c : code) {
    if (!((c >= 'a' && c <= 'z') || c == '-')) return false;
  }
  return code.find("--") == std::string_view::npos;
}

TEST(FindingCodes, AreWellFormedAndUnique) {
  std::set<std::string_view> seen;
  for (const FindingCode& entry : kFindingCodes) {
    EXPECT_TRUE(is_code(entry.code)) << entry.code;
    EXPECT_TRUE(seen.insert(entry.code).second) << "twice: " << entry.code;
    EXPECT_FALSE(entry.meaning.empty()) << entry.code;
    EXPECT_NE(entry.meaning.back(), '.') << entry.code;
  }
}

// In the page a code is ".B" with its hyphens escaped, its meaning on the
// next line with a full stop.
TEST(FindingCodes, EachIsListedInTheManualPage) {
  std::ifstream file(MKMTA_FIXTURES "/../../man/mkmta-check.1");
  ASSERT_TRUE(file) << "no manual page";
  std::stringstream page;
  page << file.rdbuf();
  for (const FindingCode& entry : kFindingCodes) {
    std::string code;
    for (char c : entry.code) code += c == '-' ? std::string("\\-") : std::string(1, c);
    std::string listed = ".TP\n.B " + code + "\n" + std::string(entry.meaning) + ".\n";
    EXPECT_NE(page.str().find(listed), std::string::npos) << listed;
  }
}

// docs/messages.md lists every code in a table row "| `code` | ... |", with
// the table's meaning, and no code the checker does not have.
TEST(FindingCodes, EachIsListedInTheMessagesDoc) {
  std::ifstream file(MKMTA_FIXTURES "/../../docs/messages.md");
  ASSERT_TRUE(file) << "no docs/messages.md";
  std::map<std::string, std::string> rows;  // code -> its row
  for (std::string line; std::getline(file, line);) {
    if (!line.starts_with("| `")) continue;
    std::size_t end = line.find('`', 3);
    std::string code = line.substr(3, end - 3);
    if (is_code(code) && code.find('-') != std::string::npos) {
      EXPECT_TRUE(rows.emplace(code, line).second) << "twice: " << code;
    }
  }
  std::set<std::string> known;
  for (const FindingCode& entry : kFindingCodes) {
    known.insert(std::string(entry.code));
    auto row = rows.find(std::string(entry.code));
    if (row == rows.end()) {
      ADD_FAILURE() << "not in docs/messages.md: " << entry.code;
      continue;
    }
    EXPECT_NE(row->second.find("| " + std::string(entry.meaning) + " |"), std::string::npos)
        << row->second;
  }
  for (const auto& [code, row] : rows) EXPECT_TRUE(known.contains(code)) << "no such code: " << row;
}

// Meta files and met files with many kinds of fault: whatever the checker
// finds carries a listed code.
TEST(FindingCodes, EveryFindingCarriesAListedCode) {
  std::set<std::string_view> listed;
  for (const FindingCode& entry : kFindingCodes) listed.insert(entry.code);
  test::MetaText meta;
  std::string valid = meta.text();
  std::string lf_only = valid;
  for (std::size_t at; (at = lf_only.find("\r\n")) != std::string::npos;) lf_only.erase(at, 1);
  std::string broken = valid.substr(0, valid.size() / 2) + "x y\r\n";
  const std::pair<std::string, std::string> cases[] = {
      {valid, "h\n2001 1 0 12 1000\n2001 1 1 x 1000\n2001 1 1 99 2 7 8\n\n2000 1 5 -9999 NaN\n"},
      {valid, ""},
      {valid, "h\n"},
      {valid, "h\n2002 1 1\n"},
      {lf_only, "h\n2001 1 1 12 1000\n"},
      {broken, "h\n2001 1 1 12 1000\n"},
      {test::meta_with({{meta_line::kTimeStep, 0}, {meta_line::kLatitude, 99}}), "h\n1 2 3\n"},
      {test::meta_with({{meta_line::kPressureColumn, 4}, {meta_line::kAveragingPeriod, 7}}), "h\n"},
  };
  for (const auto& [meta_text, met] : cases) {
    for (CheckReport report : {test::check_texts(meta_text, met), test::check_texts(meta_text)}) {
      for (const Finding& finding : report.findings.entries()) {
        EXPECT_TRUE(listed.contains(finding.code)) << test::describe(finding);
      }
    }
  }
}

}  // namespace
}  // namespace mkmta::check
