/*
 * Reads a stored report into an existing report object and undoes the reading when it fails.
 * readReportFile first takes a root report's solution out, then copies the report as it stands,
 * reads the document with the read report installed as logger, and copies the saved state back on
 * a result other than streamOk. The solution returns last, when its keeper leaves the scope.
 */
#include "engine/task/ReportFile.h"

#include "engine/task/Report.h"
#include "engine/task/XMLAdapterKBX.h"
#include "framework/documents/XML.h"

#include <exception>

namespace ZEFA::KBX {

namespace {

// Keeps a root report's solution out of the reading and its copies, and puts it back at the end.
class SolutionKept {
public:
    explicit SolutionKept(ReportBase& report) : report_(ZEFA::fastCast<Report>(&report)) {
        if (report_) {
            kept_ = report_->sol;
            report_->sol = nullptr;
        }
    }
    ~SolutionKept() {
        if (report_)
            report_->sol = kept_;
    }
    SolutionKept(const SolutionKept&) = delete;
    SolutionKept& operator=(const SolutionKept&) = delete;

private:
    Report* report_;
    ZEFA::Ptr<Solution> kept_;
};

StreamResult readInto(const std::string& path, const std::string& encoding, ReportBase& report,
                      ZEFA::ReadReport& read) {
    try {
        ZEFA::XML document(path, std::ios_base::in, "", "", encoding);
        if (!document.ready()) {
            read.add(false, "FileOpenError", "The file cannot be opened.");
            return streamCantOpen;
        }
        if (!document.currentNode || read.failed())
            return streamBadFormat;
        document.adapter = ZEFA::Ptr<ZEFA::IXMLAdapter>(new XMLAdapterKBX);
        document >> static_cast<ZEFA::IStorage*>(&report);
        document.close();
    } catch (const std::exception& e) {
        // The exception becomes an entry of the read report and goes no further, so the caller
        // still gets a result code and the restoring step still runs.
        read.add(false, "ReadFailed", e.what());
    }
    return read.failed() ? streamIOError : streamOk;
}

} // namespace

StreamResult readReportFile(const std::string& path, const std::string& encoding, ReportBase& report,
                            ZEFA::ReadReport& read) {
    // Declared before the copy, so it is destroyed after it: the copy and the restoring below both
    // work on a report without its solution.
    SolutionKept solution(report);
    const ZEFA::Ptr<ReportBase> saved(ZEFA::cloneAs<ReportBase>(&report));
    StreamResult result = streamOk;
    {
        ZEFA::IOF::LoggerScope scope(&read);
        result = readInto(path, encoding, report, read);
    }
    read.finish();
    if (result != streamOk && saved)
        saved->clone(nullptr, &report);
    return result;
}

} // namespace ZEFA::KBX
