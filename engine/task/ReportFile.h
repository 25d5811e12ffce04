#pragma once
// Report files (templates ".r3d", a language's report objects): an XML storage document of one report,
// read into a report object all or nothing.

#include "engine/reports/ReportBase.h"
#include "engine/task/StreamCodes.h"
#include "framework/documents/ReadReport.h"

#include <string>

namespace ZEFA::KBX {

// Reads the file in the encoding (the file's declared one holds) into the report. A file that cannot be
// opened (streamCantOpen), that holds no storage document (streamBadFormat) or whose reading reports an
// error (streamIOError) leaves the report as it was; what the reading found is in `read`. A root
// report's solution stays: one the file names is not taken.
StreamResult readReportFile(const std::string& path, const std::string& encoding, ReportBase& report,
                            ZEFA::ReadReport& read);

} // namespace ZEFA::KBX
