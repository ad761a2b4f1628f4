// The property mkmta-answers exists for: for random complete answer
// transcripts, run mkmta, turn every meta file it wrote back into answers,
// run mkmta on those answers in an empty file system: every file comes out
// identical, byte for byte. Everything runs in process, files in memory.
//
// The normal suite runs a bounded number of transcripts; set
// MKMTA_ROUNDTRIP_SEEDS to run more (and MKMTA_ROUNDTRIP_FIRST_SEED to start
// elsewhere).

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/answer_transcripts.h"
#include "answers/answers_command.h"
#include "answers/file_reader.h"
#include "support/memory_files.h"
#include "support/harness.h"
#include "support/temp_dir.h"
#include "support/text.h"

namespace mkmta::answers {
namespace {

using test::MemoryFileSystem;

constexpr unsigned kDefaultSeeds = 1000;

unsigned from_environment(const char* name, unsigned fallback) {
  const char* text = std::getenv(name);
  return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

FileReader reader_of(const MemoryFileSystem& files) {
  return [&files](const std::string& path) -> std::string {
    auto found = files.files().find(path);
    if (found == files.files().end()) throw UnreadableFile("no file " + path);
    return found->second.content;
  };
}

struct AnswersRun {
  int status;
  std::string script;
  std::string err;
};

AnswersRun answers_for(const MemoryFileSystem& files, const std::vector<std::string>& metas) {
  std::ostringstream out;
  std::ostringstream err;
  int status = run_answers(metas, out, err, reader_of(files));
  return {status, out.str(), err.str()};
}

// Runs mkmta on `script` in an empty file system and checks that it writes
// exactly the files `names` of `original`, byte for byte.
::testing::AssertionResult rebuilds(const std::string& script, const MemoryFileSystem& original,
                                    const std::vector<std::string>& names) {
  MemoryFileSystem again;
  test::RunResult run = test::run_with(again, script);
  if (run.status != 0) {
    return ::testing::AssertionFailure() << "mkmta on the script ended with " << run.status
                                         << ": " << run.err;
  }
  if (again.names() != names) {
    return ::testing::AssertionFailure() << "the script wrote " << again.names().size()
                                         << " files, not the " << names.size() << " expected";
  }
  for (const std::string& name : names) {
    if (again.bytes(name) != original.bytes(name)) {
      return ::testing::AssertionFailure() << "meta file '" << name << "' differs:\n"
                                           << original.bytes(name) << "---- rebuilt:\n"
                                           << again.bytes(name);
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(AnswersRoundTrip, EveryMetaFileOfRandomTranscriptsIsRebuiltByteForByte) {
  unsigned first = from_environment("MKMTA_ROUNDTRIP_FIRST_SEED", 1);
  unsigned count = from_environment("MKMTA_ROUNDTRIP_SEEDS", kDefaultSeeds);
  unsigned files_checked = 0;
  unsigned with_lost_values = 0;
  for (unsigned seed = first; seed < first + count; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    test::Transcript transcript = test::TranscriptGenerator(seed).make();
    MemoryFileSystem files;
    test::RunResult run = test::run_with(files, transcript.input, transcript.arguments);
    ASSERT_EQ(run.status, 0) << run.err << "\ntranscript:\n" << transcript.input;

    for (const std::string& name : files.names()) {
      AnswersRun answers = answers_for(files, {name});
      ASSERT_EQ(answers.status, 0) << answers.err << "\nmeta file:\n" << files.bytes(name);
      ASSERT_TRUE(rebuilds(answers.script, files, {name})) << "script:\n" << answers.script;
      ++files_checked;
      if (!answers.err.empty()) ++with_lost_values;
    }
    // All of them at once: one script, one run.
    AnswersRun all = answers_for(files, files.names());
    ASSERT_EQ(all.status, 0) << all.err;
    ASSERT_TRUE(rebuilds(all.script, files, files.names())) << "script:\n" << all.script;
  }
  std::cout << "[ round trip ] " << count << " transcripts, " << files_checked
            << " meta files rebuilt, " << with_lost_values << " of them with lost values\n";
}

}  // namespace
}  // namespace mkmta::answers
