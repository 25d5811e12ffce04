// One SOAP call of the library against a raw libcurl POST of the same request bytes, both to the
// loopback SOAP server over plain http with a new connection per call. The request is "newCalc" with a
// solution of 1,000 items as its XML storage text. Also: building the envelope of 1 and 10 MB arguments,
// and the client's "newCalc" (with writing the solution) and "getRes" (with reading it back).
#include "engine/model/items/TypedItem.h"
#include "engine/model/vehicles/Vehicle.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Solution.h"
#include "engine/task/StorageText.h"
#include "engine/task/TaskSimple.h"
#include "engine/task/XMLAdapterKBX.h"
#include "soapwrap/Lumtra.h"
#include "soapwrap/SoapEnvelope.h"
#include "support/net/LoopbackSoapServer.h"
#include "ui/platform/TRegistry.h"
#include "ui/soapclient/RemouteSolutionPrm.h"
#include "ui/soapclient/SoapClient.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

using namespace ZEFA;
using namespace ZEFA::KBX;
using testsupport::net::LoopbackSoapServer;
using testsupport::net::SoapAnswer;
using testsupport::net::SoapCall;

namespace {

// An item name as orders carry them: number, order and customer.
std::string benchItemName(int i) {
    char name[96];
    std::snprintf(name, sizeof(name), "carton %04d of order 4711/%03d, customer Nord-Ost Logistik", i,
                  i % 37);
    return name;
}

// A solution whose task holds 1,000 items of 20 types and two vehicles.
Ptr<Solution> benchSolution() {
    initZEFA();
    Ptr<Solution> s(new Solution);
    s->user = "bench";
    s->host = "bench-host";
    Ptr<TaskSimple> task(new TaskSimple);
    task->setName("remote bench task");
    task->setCreateTime(DateTime(1700000000u));
    task->vlist->push_back(Ptr<IVehicle>(new Vehicle("lorry", 13600, 2450, 2700, 1, -1.0)));
    task->vlist->push_back(Ptr<IVehicle>(new Vehicle("container", 12030, 2350, 2390, 1, -1.0)));
    for (int t = 0; t < 20; ++t)
        task->tlist->push_back(Ptr<ItemType>(
            new ItemType("type " + std::to_string(t), 400 + 20 * t, 300 + 10 * t, 200 + 15 * t, 10.0 + t)));
    auto type = task->tlist->begin();
    for (int i = 0; i < 1000; ++i) {
        task->ilist->push_back(Ptr<IItem>(new Item3dElem(*type, benchItemName(i), 1)));
        if (++type == task->tlist->end())
            type = task->tlist->begin();
    }
    s->task = task;
    return s;
}

// The loopback service: "getRes" answers the solution's text, every other method an identifier. The
// client's parameters are stored in settings of a temporary folder.
struct BenchService {
    BenchService()
        : solution(benchSolution()), task(objectToXmlText(solution.get(), dataKindName(6), "1.4")) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        setenv("no_proxy", "127.0.0.1", 1);
        std::string pattern = (std::filesystem::temp_directory_path() / "quobel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            settingsFolder = pattern;
        setenv("XDG_CONFIG_HOME", settingsFolder.c_str(), 1);
        const std::string result = task;
        server.setHandler([result](const SoapCall& c) {
            return SoapAnswer::value(c.method == "getRes" ? result : "7f9c2ba4-e88f-4e21-9c1a-00aa11bb22cc");
        });
        server.start();
        url = server.url();
        useProgramSettingsRoot();
        WriteRemouteSolutionPrm(
            RemouteSolutionPrm("bench-user", "bench-password", server.baseUrl() + "/soap"));
    }
    ~BenchService() {
        std::error_code ignored;
        if (!settingsFolder.empty())
            std::filesystem::remove_all(settingsFolder, ignored);
    }
    Ptr<Solution> solution;
    std::string task;
    std::string settingsFolder;
    LoopbackSoapServer server;
    std::string url;
};

BenchService& service() {
    static BenchService s;
    return s;
}

size_t keepReply(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

void BM_SoapRequest(benchmark::State& state) {
    BenchService& s = service();
    for (auto _ : state) {
        char* reply = nullptr;
        if (SoapRequest(s.url.c_str(), "bench-user", "bench-password", "newCalc", s.task.c_str(), &reply) !=
            1)
            state.SkipWithError(reply ? reply : "no reply");
        SoapFreeMemory(&reply);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(s.task.size()));
    state.counters["task_bytes"] = double(s.task.size());
}

void BM_RawCurlPost(benchmark::State& state) {
    BenchService& s = service();
    const std::string body = lumtra::buildSoapEnvelope("newCalc", {"bench-user", "bench-password", s.task});
    const std::string action = "SOAPAction: " + lumtra::soapAction("newCalc");
    for (auto _ : state) {
        CURL* c = curl_easy_init();
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/xml; charset=utf-8");
        headers = curl_slist_append(headers, action.c_str());
        headers = curl_slist_append(headers, "Expect:");
        std::string reply;
        curl_easy_setopt(c, CURLOPT_URL, s.url.c_str());
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, keepReply);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply);
        if (curl_easy_perform(c) != CURLE_OK || reply.empty())
            state.SkipWithError("raw POST failed");
        curl_slist_free_all(headers);
        curl_easy_cleanup(c);
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(s.task.size()));
}

// The argument checks and the envelope of a text of `range(0)` MB, markup characters included.
void BM_BuildEnvelope(benchmark::State& state) {
    std::string argument;
    const std::string piece = "<item name=\"Груз &amp; box\" size=\"1200\"/>\n";
    while (argument.size() < size_t(state.range(0)) << 20)
        argument += piece;
    lumtra::SoapParameters parameters{"bench-user", "bench-password", argument};
    for (auto _ : state) {
        if (!lumtra::requestRefusal("newCalc", parameters).empty())
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(lumtra::buildSoapEnvelope("newCalc", parameters));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(argument.size()));
}

// The client's "newCalc": the solution written as storage text, then the call.
void BM_ClientNewCalc(benchmark::State& state) {
    BenchService& s = service();
    SoapClient client("");
    for (auto _ : state)
        benchmark::DoNotOptimize(client.newCalc(s.solution));
    state.SetBytesProcessed(state.iterations() * int64_t(s.task.size()));
}

// The client's "getRes": the call, then the reply read into a new solution.
void BM_ClientGetRes(benchmark::State& state) {
    BenchService& s = service();
    SoapClient client("");
    for (auto _ : state) {
        Ptr<Solution> result = client.getRes("7f9c2ba4");
        if (!result || !result->task)
            state.SkipWithError("no result");
    }
    state.SetBytesProcessed(state.iterations() * int64_t(s.task.size()));
}

} // namespace

BENCHMARK(BM_SoapRequest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawCurlPost)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildEnvelope)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientNewCalc)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClientGetRes)->Unit(benchmark::kMicrosecond);
