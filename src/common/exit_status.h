#pragma once

// The exit statuses of the suite's three programs, each program's in its own
// namespace. Scripts tell failures apart by them, so every value is fixed.

namespace mkmta {

// mkmta. A normal end is 0; every run-ending failure has its own status.
enum ExitStatus : int {
  kExitOk = 0,
  kExitBadAnswer = 1,     // an answer could not be read as its type
  kExitEndOfInput = 2,    // standard input ended before the run did
  kExitMetaFile = 3,      // a meta file could not be opened or written
  kExitConsole = 4,       // standard input or output failed
  kExitInternal = 5,      // anything unforeseen
};

namespace check {

// mkmta-check.
enum CheckStatus : int {
  kCheckPassed = 0,    // nothing at or above the --fail-on level
  kCheckFailed = 1,    // something at or above it
  kCheckNotRun = 2,    // usage error, or a file that cannot be read
};

}  // namespace check

namespace answers {

// mkmta-answers.
enum AnswersStatus : int {
  kAnswersOk = 0,
  kAnswersRefused = 1,  // a META file that mkmta could not have written as it stands
  kAnswersUsage = 2,    // a bad command line, a refused --set or --name, an unreadable file
};

}  // namespace answers
}  // namespace mkmta
