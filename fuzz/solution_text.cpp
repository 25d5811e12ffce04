// Fuzz harness of a solution read from its XML text, as a calculation request takes it from the record
// database (CalcRequest::setData): a text that is refused must leave the request's solution as it was.
#include "FuzzTargets.h"
#include "engine/records/CalcRequest.h"

using namespace ZEFA;
using namespace ZEFA::KBX;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::registerTypes();
    Ptr<CalcRequest> request(new CalcRequest);
    request->solution->task->setName("kept");
    Ptr<fuzzing::DiscardingLogger> logger(new fuzzing::DiscardingLogger);
    request->attached = logger;
    const std::string before = request->getData();
    if (!request->setData(std::string(reinterpret_cast<const char*>(data), size))) {
        if (request->getData() != before)
            abort(); // a refused text changed the solution
        return 0;
    }
    (void)request->getInfo();
    (void)request->getData();
    return 0;
}
