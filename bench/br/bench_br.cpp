// End-to-end packing benchmark over the Bischoff-Ratcliff container sets: each instance is entered as a
// task, calculated through the Run command's path under a time limit, and every loaded box is checked; the
// program fails when a box lies outside, overlaps another, stands the wrong way up or a count differs.

#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/boxes/IPackedSet.h"
#include "engine/model/items/IItem.h"
#include "engine/model/items/ItemType.h"
#include "engine/model/results/PackResultElement.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Objective.h"
#include "engine/task/Solution.h"
#include "framework/logging/ILogger.h"
#include "framework/logging/LineLogger.h"
#include "framework/util/CalendarClock.h"
#include "framework/util/Random.h"
#include "tests/support/LoadingCheck.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef BR_DATA_DIR
#define BR_DATA_DIR "."
#endif

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

constexpr uint32_t fixedRandomState = 12345;

struct BoxType {
    uint32_t dim[3] = {0, 0, 0};
    int flag[3] = {0, 0, 0};
    uint32_t quantity = 0;
};

struct Instance {
    int set = 0;
    int number = 0;
    uint32_t seed = 0;
    uint32_t container[3] = {0, 0, 0};
    std::vector<BoxType> types;
};

struct Options {
    std::vector<int> sets{1, 2, 3, 4, 5, 6, 7};
    int instances = 100;
    int timeLimit = 5;
    int threads = 1;
    uint32_t scale = 10;
    std::string data = BR_DATA_DIR;
    std::string tsv = "br_results.tsv";
    int planSet = 1;
    int planInstance = 1;
    std::string planFile = "br_plan";
};

// The six independent check counts.
struct Checks {
    long outside = 0;
    long overlaps = 0;
    long wrongWay = 0;
    long countMismatch = 0;
    long notFull = 0;
    long underHalf = 0;
};

struct Row {
    int set = 0;
    int number = 0;
    uint32_t seed = 0;
    size_t types = 0;
    long pieces = 0;
    long loaded = 0;
    double use = 0.0;
    double seconds = 0.0;
    double workTime = 0.0;
    int32_t status = -1;
    bool skipped = false;
    Checks checks;
    std::string log;
};

[[noreturn]] void fail(const std::string& text) {
    std::fprintf(stderr, "bench_br: %s\n", text.c_str());
    std::exit(1);
}

std::vector<Instance> readSet(const std::string& folder, int set) {
    const std::string path = folder + "/set_" + std::to_string(set) + ".txt";
    std::ifstream in(path);
    if (!in)
        fail("cannot open " + path);
    in.imbue(std::locale::classic());
    long count = 0;
    if (!(in >> count) || count <= 0)
        fail(path + ": no problem count");
    std::vector<Instance> out;
    for (long p = 0; p < count; ++p) {
        Instance inst;
        inst.set = set;
        const std::string where = path + ", problem " + std::to_string(p + 1);
        long number = 0, seed = 0, n = 0;
        if (!(in >> number >> seed))
            fail(where + ": missing number or seed");
        inst.number = static_cast<int>(number);
        inst.seed = static_cast<uint32_t>(seed);
        const std::string at = path + ", problem " + std::to_string(number);
        for (uint32_t& c : inst.container) {
            long v = 0;
            if (!(in >> v) || v <= 0)
                fail(at + ": bad container size");
            c = static_cast<uint32_t>(v);
        }
        if (!(in >> n) || n <= 0 || n > 1000)
            fail(at + ": bad number of box types");
        for (long t = 0; t < n; ++t) {
            BoxType bt;
            long index = 0, q = 0;
            if (!(in >> index))
                fail(at + ": missing box type " + std::to_string(t + 1));
            for (int a = 0; a < 3; ++a) {
                long d = 0, f = 0;
                if (!(in >> d >> f) || d <= 0 || (f != 0 && f != 1))
                    fail(at + ": bad box type " + std::to_string(t + 1));
                bt.dim[a] = static_cast<uint32_t>(d);
                bt.flag[a] = static_cast<int>(f);
            }
            if (!(in >> q) || q < 0)
                fail(at + ": bad quantity of box type " + std::to_string(t + 1));
            bt.quantity = static_cast<uint32_t>(q);
            inst.types.push_back(bt);
        }
        out.push_back(inst);
    }
    return out;
}

// One loaded box as the checks see it.
struct Placed {
    int32_t lo[3];
    int32_t hi[3];
    uint16_t crank;
    std::string item;
};

std::string describe(const Placed& b) {
    char text[160];
    std::snprintf(text, sizeof text, "%s code %u [%d,%d]x[%d,%d]x[%d,%d]", b.item.c_str(), b.crank, b.lo[0],
                  b.hi[0], b.lo[1], b.hi[1], b.lo[2], b.hi[2]);
    return text;
}

bool overlapsInside(const Placed& a, const Placed& b) {
    for (int k = 0; k < 3; ++k)
        if (!(a.lo[k] < b.hi[k] && b.lo[k] < a.hi[k]))
            return false;
    return true;
}

void collectBoxes(const Ptr<Solution>& s, std::vector<Placed>& boxes) {
    for (const Ptr<PackResultElement>& element : *s) {
        if (!element)
            continue;
        for (uint32_t n = 0;; ++n) {
            Ptr<IPackedSet> set = element->packedSet(n);
            if (!set)
                break;
            for (const Ptr<IBoxPos3d>& pos : *set) {
                if (!pos)
                    continue;
                for (const Ptr<IBoxPos>& leaf : pos->leaves()) {
                    auto* leaf3 = dynamic_cast<IBoxPos3d*>(leaf.get());
                    if (!leaf3)
                        continue;
                    // Extents from the position, the item's sides and the orientation code alone.
                    const testsupport::JudgedBox judged = testsupport::judgedBox(*leaf3);
                    Placed p;
                    for (uint16_t k = 0; k < 3; ++k) {
                        p.lo[k] = static_cast<int32_t>(judged.lo[k]);
                        p.hi[k] = static_cast<int32_t>(judged.hi[k]);
                    }
                    p.crank = judged.code;
                    p.item = judged.item;
                    boxes.push_back(p);
                }
            }
        }
    }
}

Ptr<Objective> buildTask(const Instance& inst, uint32_t scale, std::string& problem) {
    Ptr<Objective> o(new Objective);
    o->resetAlgorithm();
    Ptr<IVehicle> v = o->newVehicle(0, "BR container", nullptr);
    if (!v) {
        problem = "no container";
        return nullptr;
    }
    for (uint16_t k = 0; k < 3; ++k)
        v->setSize(k, inst.container[k] * scale);
    v->setQuantity(1);
    v->setTonnage(-1.0);
    o->vehicles()->push_back(v);
    for (const BoxType& bt : inst.types) {
        if (!bt.flag[0] && !bt.flag[1] && !bt.flag[2]) {
            problem = "a box type may stand no way up";
            return nullptr;
        }
        Ptr<IItem3d> item = o->newItem();
        auto* type = dynamic_cast<ItemType*>(item.get());
        if (!type) {
            problem = "the new item has no item type";
            return nullptr;
        }
        uint16_t bottom = 0;
        for (int a = 0; a < 3; ++a) {
            type->size_value[a] = bt.dim[a] * scale;
            if (bt.flag[a])
                bottom |= static_cast<uint16_t>(3u << (2 * a));
        }
        type->mass_value = 1.0;
        type->bottom_value = bottom;
        item->setQuantity(bt.quantity);
        o->items()->push_back(item);
    }
    std::string key, text;
    const uint8_t check = o->checkTask(nullptr, &key, &text);
    if (check != 0) {
        problem = "task check " + std::to_string(check) + " " + key + ": " + text;
        return nullptr;
    }
    return o;
}

Row runInstance(const Instance& inst, const Options& opt, bool savePlan) {
    Row row;
    row.set = inst.set;
    row.number = inst.number;
    row.seed = inst.seed;
    row.types = inst.types.size();
    std::map<std::string, long> quantity;
    for (const BoxType& bt : inst.types)
        row.pieces += bt.quantity;

    std::string problem;
    Ptr<Objective> o = buildTask(inst, opt.scale, problem);
    if (!o) {
        row.skipped = true;
        row.log = problem;
        return row;
    }
    for (const Ptr<IItem>& item : *o->items())
        quantity[item->name()] += item->quantity();

    const std::string name = "BR" + std::to_string(inst.set) + "-" + std::to_string(inst.number);
    Ptr<Solution> s = o->newSolution(name.c_str());
    s->startTime = calendarNow();
    s->deadline = s->startTime + opt.timeLimit;
    std::string lines; // the run's warnings and errors
    Ptr<LineLogger> logger(
        new LineLogger([&lines](bool error, const std::string& text, const std::string& key) {
            lines += std::string(error ? "  error " : "  warning ") + key + ": " + text + "\n";
        }));
    s->attached = logger;
    setRandomState(fixedRandomState);
    const auto t0 = std::chrono::steady_clock::now();
    s->run();
    const auto t1 = std::chrono::steady_clock::now();
    row.seconds = std::chrono::duration<double>(t1 - t0).count();
    row.workTime = s->workTime();
    row.status = s->status();
    s->attached = nullptr;
    row.log = lines;

    std::vector<Placed> boxes;
    collectBoxes(s, boxes);
    row.loaded = static_cast<long>(boxes.size());
    const int32_t inner[3] = {static_cast<int32_t>(inst.container[0] * opt.scale),
                              static_cast<int32_t>(inst.container[1] * opt.scale),
                              static_cast<int32_t>(inst.container[2] * opt.scale)};
    long double used = 0.0L;
    std::map<std::string, const BoxType*> typeOf;
    {
        size_t i = 0;
        for (const Ptr<IItem>& item : *o->items())
            typeOf[item->name()] = &inst.types[i++];
    }
    std::map<std::string, long> loaded;
    Checks& c = row.checks;
    for (const Placed& b : boxes) {
        used += static_cast<long double>(b.hi[0] - b.lo[0]) * (b.hi[1] - b.lo[1]) * (b.hi[2] - b.lo[2]);
        loaded[b.item] += 1;
        bool in = true;
        for (int k = 0; k < 3; ++k)
            if (b.lo[k] < 0 || b.hi[k] > inner[k] || b.lo[k] >= b.hi[k])
                in = false;
        if (!in) {
            ++c.outside;
            row.log += "  outside: " + describe(b) + "\n";
        }
        auto t = typeOf.find(b.item);
        if (t == typeOf.end() || b.crank >= 24 ||
            !t->second->flag[testsupport::orientationSides[b.crank][2]]) {
            ++c.wrongWay;
            row.log += "  wrong way up: " + describe(b) + "\n";
        }
    }
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (overlapsInside(boxes[i], boxes[j])) {
                ++c.overlaps;
                row.log += "  overlap: " + describe(boxes[i]) + " / " + describe(boxes[j]) + "\n";
            }
    for (const Placed& b : boxes) {
        if (b.lo[2] == 0)
            continue;
        long double area = 0.0L;
        for (const Placed& u : boxes) {
            if (u.hi[2] != b.lo[2])
                continue;
            const int32_t dx = std::min(b.hi[0], u.hi[0]) - std::max(b.lo[0], u.lo[0]);
            const int32_t dy = std::min(b.hi[1], u.hi[1]) - std::max(b.lo[1], u.lo[1]);
            if (dx > 0 && dy > 0)
                area += static_cast<long double>(dx) * dy;
        }
        const long double base = static_cast<long double>(b.hi[0] - b.lo[0]) * (b.hi[1] - b.lo[1]);
        if (area < base)
            ++c.notFull;
        if (area < 0.5L * base) {
            ++c.underHalf;
            char share[32];
            std::snprintf(share, sizeof share, "%.1f %%", static_cast<double>(100.0L * area / base));
            row.log += std::string("  supported ") + share + ": " + describe(b) + "\n";
        }
    }
    std::map<std::string, long> left;
    if (s->rest && s->rest->items())
        for (const Ptr<IItem>& item : *s->rest->items())
            left[item->name()] += item->quantity();
    for (const auto& [item, q] : quantity)
        if (loaded[item] + left[item] != q)
            ++c.countMismatch;
    for (const auto& [item, n] : loaded)
        if (!quantity.count(item))
            ++c.countMismatch;

    row.use = static_cast<double>(used / (static_cast<long double>(inner[0]) * inner[1] * inner[2]));
    if (savePlan) {
        const std::string xml = opt.planFile + ".xml", kbx = opt.planFile + ".kbx";
        const auto r1 = o->saveFile(xml.c_str(), 8, s, 2);
        o->addSolution(s);
        const auto r2 = o->saveFile(kbx.c_str(), 0, s, 2);
        std::fprintf(stderr, "plan %s: %s (%d), %s (%d)\n", name.c_str(), xml.c_str(), static_cast<int>(r1),
                     kbx.c_str(), static_cast<int>(r2));
    }
    return row;
}

// A whole number of at least 1; anything else stops the program.
int positiveNumber(const std::string& option, const std::string& text) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 1 || v > 1000000)
        fail(option + " takes a whole number of at least 1, not \"" + text + "\"");
    return static_cast<int>(v);
}

std::vector<int> parseList(const std::string& text) {
    std::vector<int> out;
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, ',')) {
        const size_t dash = part.find('-');
        const int a = positiveNumber("--sets", part.substr(0, dash));
        const int b = dash == std::string::npos ? a : positiveNumber("--sets", part.substr(dash + 1));
        for (int i = a; i <= b; ++i)
            if (i >= 1 && i <= 7 && std::find(out.begin(), out.end(), i) == out.end())
                out.push_back(i);
    }
    std::sort(out.begin(), out.end());
    if (out.empty())
        fail("no set in \"" + text + "\"");
    return out;
}

void usage() {
    std::puts("bench_br [--sets 1-7] [--instances N] [--time-limit S] [--threads T] [--scale K]\n"
              "         [--data DIR] [--tsv FILE] [--plan SET:INSTANCE] [--plan-file NAME]");
}

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            usage();
            std::exit(0);
        }
        if (i + 1 >= argc)
            fail("option " + a + " needs a value");
        const std::string v = argv[++i];
        if (a == "--sets")
            o.sets = parseList(v);
        else if (a == "--instances")
            o.instances = positiveNumber(a, v);
        else if (a == "--time-limit")
            o.timeLimit = positiveNumber(a, v);
        else if (a == "--threads")
            o.threads = positiveNumber(a, v);
        else if (a == "--scale")
            o.scale = static_cast<uint32_t>(positiveNumber(a, v));
        else if (a == "--data")
            o.data = v;
        else if (a == "--tsv")
            o.tsv = v;
        else if (a == "--plan") {
            if (std::sscanf(v.c_str(), "%d:%d", &o.planSet, &o.planInstance) != 2)
                fail("--plan takes SET:INSTANCE");
        } else if (a == "--plan-file")
            o.planFile = v;
        else {
            usage();
            fail("unknown option " + a);
        }
    }
    return o;
}

struct Summary {
    int runs = 0;
    double sumUse = 0.0, minUse = 1e9, maxUse = -1e9, sumSeconds = 0.0;
    int deadlines = 0, failures = 0;
    Checks checks;
    void add(const Row& r) {
        if (r.skipped)
            return;
        ++runs;
        sumUse += r.use;
        minUse = std::min(minUse, r.use);
        maxUse = std::max(maxUse, r.use);
        sumSeconds += r.seconds;
        if (r.status == solTimeout)
            ++deadlines;
        if (r.status == solFailed || r.status == solCheckFailed)
            ++failures;
        checks.outside += r.checks.outside;
        checks.overlaps += r.checks.overlaps;
        checks.wrongWay += r.checks.wrongWay;
        checks.countMismatch += r.checks.countMismatch;
        checks.notFull += r.checks.notFull;
        checks.underHalf += r.checks.underHalf;
    }
};

void printChecks(FILE* f, const char* sep, const Checks& c) {
    std::fprintf(f, "%s%ld%s%ld%s%ld%s%ld%s%ld%s%ld", sep, c.outside, sep, c.overlaps, sep, c.wrongWay, sep,
                 c.countMismatch, sep, c.notFull, sep, c.underHalf);
}

} // namespace

int main(int argc, char** argv) {
    const Options opt = parseOptions(argc, argv);
    initZEFA();

    std::vector<Instance> work;
    for (int set : opt.sets) {
        std::vector<Instance> all = readSet(opt.data, set);
        if (static_cast<int>(all.size()) > opt.instances)
            all.resize(static_cast<size_t>(opt.instances));
        work.insert(work.end(), all.begin(), all.end());
    }

    std::vector<Row> rows(work.size());
    std::atomic<size_t> next{0};
    std::mutex printLock;
    auto worker = [&]() {
        for (size_t i = next++; i < work.size(); i = next++) {
            const Instance& inst = work[i];
            const bool plan = inst.set == opt.planSet && inst.number == opt.planInstance;
            rows[i] = runInstance(inst, opt, plan);
            std::lock_guard<std::mutex> lock(printLock);
            const Row& r = rows[i];
            if (r.skipped)
                std::fprintf(stderr, "BR%d-%d skipped: %s\n", r.set, r.number, r.log.c_str());
            else
                std::fprintf(stderr, "BR%d-%d: %.2f %% in %.2f s, status %d, %ld/%ld pieces\n", r.set,
                             r.number, 100.0 * r.use, r.seconds, r.status, r.loaded, r.pieces);
            if (!r.skipped && !r.log.empty())
                std::fputs(r.log.c_str(), stderr);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < opt.threads; ++t)
        threads.emplace_back(worker);
    for (std::thread& t : threads)
        t.join();

    std::map<int, Summary> perSet;
    Summary total;
    for (const Row& r : rows) {
        perSet[r.set].add(r);
        total.add(r);
    }

    std::printf("threads %d, time limit %d s, scale %u\n", opt.threads, opt.timeLimit, opt.scale);
    std::printf("%-5s %5s %7s %7s %7s %7s %5s %5s %7s %7s %7s %7s %7s %7s\n", "set", "runs", "mean%", "min%",
                "max%", "s/inst", "dl", "fail", "outside", "overlap", "wrongup", "count", "<full", "<50%");
    auto line = [](const char* name, const Summary& s) {
        if (s.runs == 0) {
            std::printf("%-5s %5d\n", name, 0);
            return;
        }
        std::printf("%-5s %5d %7.2f %7.2f %7.2f %7.2f %5d %5d %7ld %7ld %7ld %7ld %7ld %7ld\n", name, s.runs,
                    100.0 * s.sumUse / s.runs, 100.0 * s.minUse, 100.0 * s.maxUse, s.sumSeconds / s.runs,
                    s.deadlines, s.failures, s.checks.outside, s.checks.overlaps, s.checks.wrongWay,
                    s.checks.countMismatch, s.checks.notFull, s.checks.underHalf);
    };
    for (const auto& [set, s] : perSet)
        line(("BR" + std::to_string(set)).c_str(), s);
    line("all", total);

    FILE* f = std::fopen(opt.tsv.c_str(), "w");
    if (!f)
        fail("cannot write " + opt.tsv);
    std::fprintf(f, "set\tinstance\tseed\ttypes\tpieces\tloaded\tvolume_use\tseconds\twork_time\tstatus\t"
                    "outside\toverlaps\twrong_way\tcount_mismatch\tnot_full\tunder_half\n");
    for (const Row& r : rows) {
        if (r.skipped)
            continue;
        std::fprintf(f, "%d\t%d\t%u\t%zu\t%ld\t%ld\t%.6f\t%.3f\t%.3f\t%d", r.set, r.number, r.seed, r.types,
                     r.pieces, r.loaded, r.use, r.seconds, r.workTime, r.status);
        printChecks(f, "\t", r.checks);
        std::fputc('\n', f);
    }
    auto tsvSummary = [f](const std::string& name, const Summary& s) {
        if (s.runs == 0)
            return;
        std::fprintf(f,
                     "summary\t%s\truns=%d\tmean=%.6f\tmin=%.6f\tmax=%.6f\ts=%.3f\tdeadlines=%d\tfailures=%d",
                     name.c_str(), s.runs, s.sumUse / s.runs, s.minUse, s.maxUse, s.sumSeconds / s.runs,
                     s.deadlines, s.failures);
        printChecks(f, "\t", s.checks);
        std::fputc('\n', f);
    };
    for (const auto& [set, s] : perSet)
        tsvSummary("BR" + std::to_string(set), s);
    tsvSummary("all", total);
    std::fclose(f);
    // A loading that breaks the rules fails the run; a box resting on too little is only counted.
    const Checks& c = total.checks;
    if (c.outside || c.overlaps || c.wrongWay || c.countMismatch) {
        std::fprintf(stderr, "bench_br: %ld outside, %ld overlaps, %ld the wrong way up, %ld counts differ\n",
                     c.outside, c.overlaps, c.wrongWay, c.countMismatch);
        return 1;
    }
    return 0;
}
