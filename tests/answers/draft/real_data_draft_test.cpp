// Real met files drafted: with only the site given by --set, the draft
// goes through mkmta to the meta file written by hand for the same file
// (every line that says something: the counts, the step, the flag, each
// assigned column and its units), and that meta file checks clean against
// its met file.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "answers/answers_command.h"
#include "checker/evaluation/check_run.h"
#include "support/harness.h"
#include "support/memory_files.h"
#include "support/temp_dir.h"
#include "support/text.h"

namespace mkmta::answers {
namespace {

// The value field of meta file line `number` (from 1) of `meta`.
std::string value_of_line(const std::string& meta, int number) {
  std::istringstream line(test::meta_lines(meta).at(static_cast<std::size_t>(number - 1)));
  std::string keyword, value;
  line >> keyword >> value;
  return value;
}

// The met file with its data and names lines comma-separated, as a CSV
// file would have them; the title line stays as it is.
std::string as_csv(const std::string& met) {
  std::istringstream in(met);
  std::string out, line;
  for (bool title = true; std::getline(in, line); title = false) {
    if (!title) {
      std::istringstream fields(line);
      std::string field, joined;
      while (fields >> field) joined += (joined.empty() ? "" : ",") + field;
      line = joined;
    }
    out += line + "\n";
  }
  return out;
}

struct RealCase {
  std::string fixture;  // tests/fixtures/real/<fixture>.mta and .met
  bool csv;
};

TEST(RealDataDraft, TheSiteIsAllThatIsNeeded) {
  for (const RealCase& c : {RealCase{"seattle", false}, RealCase{"greensboro", false},
                            RealCase{"greensboro", true}}) {
    SCOPED_TRACE(c.fixture + (c.csv ? " as CSV" : ""));
    const std::string by_hand = test::fixture("real/" + c.fixture + ".mta");
    std::string met = test::fixture("real/" + c.fixture + ".met");
    if (c.csv) met = as_csv(met);
    // The site lines, and the instrument height, as the hand-written file has them.
    std::vector<std::string> arguments = {"--from-met", "site.met", "--name", "site.mta"};
    for (int line : {3, 4, 6}) arguments.insert(arguments.end(), {"--set", std::to_string(line) + "=" + value_of_line(by_hand, line)});
    for (int line : {5, 12}) arguments.insert(arguments.end(), {"--set", std::to_string(line) + "=" + value_of_line(by_hand, line) + ",m"});
    std::ostringstream out, err;
    FileReader reader = [&met](const std::string& path) -> std::string {
      if (path != "site.met") throw UnreadableFile("cannot read '" + path + "'");
      return met;
    };
    ASSERT_EQ(run_answers(arguments, out, err, reader, reader), kAnswersOk) << err.str();

    test::MemoryFileSystem files;
    test::RunResult mkmta = test::run_with(files, out.str());
    ASSERT_EQ(mkmta.status, 0) << mkmta.err << "\n" << out.str();
    const std::string drafted = files.bytes("site.mta");
    const std::vector<std::string> expected = test::meta_lines(by_hand), got = test::meta_lines(drafted);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      // A column the file lacks may carry other units: they describe nothing.
      if (expected[i].find(" -901 ") != std::string::npos && got[i].find(" -901 ") != std::string::npos) continue;
      EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
    }

    check::MetSource source{"site.met", [&](const check::ScanPlan& plan) {
                              return check::scan_met_bytes(met, plan, {});
                            }};
    check::CheckReport report = check::check_meta_bytes("site.mta", drafted, &source);
    EXPECT_EQ(report.findings.errors(), 0);
    EXPECT_EQ(report.findings.warnings(), 0);
    for (const check::Finding& finding : report.findings.entries()) ADD_FAILURE() << finding.message;
  }
}

}  // namespace
}  // namespace mkmta::answers
