/*
 * Hands the domain creator a table that pairs the type name of each report listed here with a
 * function that makes such a report.
 */
#include "engine/reports/ReportTypes.h"

#include "engine/model/creator/KbxCreator.h"
#include "engine/reports/ReportResElem.h"
#include "engine/reports/ReportResStep.h"
#include "engine/reports/ReportResult.h"
#include "engine/reports/ReportRowStep.h"
#include "engine/reports/ReportRows.h"
#include "engine/reports/ReportTsk.h"
#include "engine/reports/ReportTskAlg.h"
#include "engine/reports/ReportTskItm.h"
#include "engine/reports/ReportTskVeh.h"
#include "engine/reports/ReportVehInf.h"

namespace ZEFA::KBX {

void registerReportTypes() {
    // Static, so the rows outlive the call. The names of ReportTskVeh and ReportVehInf are the
    // texts their typeId returns; changing one without the other would part the name an object
    // gives from the name that makes it.
    static const KbxMakerRow rows[] = {
        {"ReportTskAlg", &makeKbxObject<ReportTskAlg>},   {"ReportTskVeh", &makeKbxObject<ReportTskVeh>},
        {"ReportTskItm", &makeKbxObject<ReportTskItm>},   {"ReportVehInf", &makeKbxObject<ReportVehInf>},
        {"ReportResult", &makeKbxObject<ReportResult>},   {"ReportTsk", &makeKbxObject<ReportTsk>},
        {"ReportResStep", &makeKbxObject<ReportResStep>}, {"ReportResElem", &makeKbxObject<ReportResElem>},
        {"ReportRowStep", &makeKbxObject<ReportRowStep>}, {"ReportRows", &makeKbxObject<ReportRows>},
    };
    addKbxMakers(rows);
}

} // namespace ZEFA::KBX
