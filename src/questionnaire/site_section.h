#pragma once

namespace mkmta {

struct Session;

// The thirteen questions about the data set and the site, their records, the
// separator record and the notice that opens the column questions.
void site_section(Session& session);

}  // namespace mkmta
