#include "checker/report/html/report_page.h"

namespace mkmta::check {

// A placeholder until the page writer lands.
void write_html_report(const ReportPage& page, std::ostream& out) {
  out << "<!DOCTYPE html>\n<title>" << page.summary << "</title>\n";
}

}  // namespace mkmta::check
