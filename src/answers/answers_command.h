#pragma once

// mkmta-answers' entry: reads the command line, then turns every META file
// back into the answers that make mkmta write it again.

#include <ostream>
#include <string>
#include <vector>

#include "answers/convert/write_met.h"
#include "answers/file_reader.h"
#include "common/exit_status.h"

namespace mkmta::answers {

// mkmta-answers [--name NEWNAME] [--set KEY=VALUE]... META...: the answers
// script that makes mkmta write every META again goes to `out`, and only when
// every META could be answered; diagnostics ("mkmta-answers: ...") and
// warnings go to `err`. Files are read with `read_file`. Returns the exit
// status (see AnswersStatus).
int run_answers(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                const FileReader& read_file);

// The same, with the met file of --from-met DATA read by `read_met`.
int run_answers(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                const FileReader& read_file, const FileReader& read_met);

// The same, with the MET file of --write-met written by `write_met`.
int run_answers(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                const FileReader& read_file, const FileReader& read_met, const FileWriter& write_met);

}  // namespace mkmta::answers
