#include "engine/task/InitZefa.h"

#include "engine/algorithms/facade/AlgCreator.h"
#include "engine/model/creator/KbxCreator.h"
#include "engine/reports/ReportTypes.h"
#include "engine/task/Objective.h"
#include "engine/task/Report.h"
#include "engine/task/ReportInfo.h"
#include "engine/task/ReportRecommend.h"
#include "engine/task/Solution.h"
#include "engine/task/TaskSimple.h"
#include "framework/genetic/CreateGenObject.h"
#include "framework/numeric/CreateNumObject.h"
#include "framework/object/RootFactory.h"

namespace ZEFA {

namespace {

// The domain classes of the task floor.
void registerTaskTypes() {
    using namespace KBX;
    static const KbxMakerRow rows[] = {
        {"TaskSimple", &makeKbxObject<TaskSimple>},
        {"Solution", &makeKbxObject<Solution>},
        {"Objective", &makeKbxObject<Objective>},
        {"ReportInfo", &makeKbxObject<ReportInfo>},
        {"ReportRecommend", &makeKbxObject<ReportRecommend>},
        {"Report", &makeKbxObject<Report>},
    };
    addKbxMakers(rows);
}

} // namespace

// Every floor up to the task adds its domain classes first. The creators are registered in the fixed
// order: genetic algorithm, domain classes, algorithm classes, numeric containers.
void initZEFA() {
    KBX::registerAlgorithmTypes();
    KBX::registerReportTypes();
    registerTaskTypes();
    RootFactory& factory = RootFactory::instance();
    factory.registerCreator(GEN::createGenObject);
    factory.registerCreator(&KBX::createKbxObject);
    factory.registerCreator(&KBX::createAlgObject);
    factory.registerCreator(createNumObject);
}

} // namespace ZEFA
