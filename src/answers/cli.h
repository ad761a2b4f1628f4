#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace mkmta {

// Exit statuses of mkmta-answers.
enum AnswersStatus : int {
  kAnswersOk = 0,
  kAnswersRefused = 1,  // a META file that mkmta could not have written as it stands
  kAnswersUsage = 2,    // a bad command line, a refused --set or --name, an unreadable file
};

// Reads a whole file; throws UnreadableFile (answers/file_reader.h).
using FileReader = std::function<std::string(const std::string& path)>;

// mkmta-answers [--name NEWNAME] [--set KEY=VALUE]... META...: the answers
// script that makes mkmta write every META again goes to `out`, and only when
// every META could be answered; diagnostics ("mkmta-answers: ...") and
// warnings go to `err`. Returns the exit status.
int run_answers(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                const FileReader& read_file);

}  // namespace mkmta
