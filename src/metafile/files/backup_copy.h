#pragma once

// The backup copy of a meta file. mkmta writes a meta file in place; before
// the first line a run writes cuts off what the file held, those previous
// contents are copied to "<name>~". The copy is dropped once every line is
// written, and kept (and named to the user) when the run ends before.

#include <sys/types.h>

#include <string>

namespace mkmta {

// What became of a meta file's previous contents once the first line written
// cut them off.
struct PreviousContents {
  // The backup copy ("<name>~"); empty when there was nothing to keep or the
  // meta file is complete and the copy has gone.
  std::string copy;
  // Why no copy could be made; empty when none was needed or it was made.
  std::string failure;
};

// The name of the backup copy of meta file `name`.
inline std::string backup_copy_name(const std::string& name) { return name + "~"; }

// Copies everything the file open as `from` holds into a new file with the
// permissions `mode`, which then replaces `copy`. The copy is written under a
// temporary name first, so an older copy stays whole until the new one is,
// and a link or folder named `copy` is never written through. Returns 0, or
// the errno of the step that failed.
int write_backup_copy(int from, mode_t mode, const std::string& copy);

}  // namespace mkmta
