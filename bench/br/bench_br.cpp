// End-to-end packing benchmark over the Bischoff-Ratcliff container sets: each instance is entered as a
// task, calculated through the Run command's path under a time limit, and every loaded box is checked; the
// program fails when a box lies outside, overlaps another, stands the wrong way up, rests on an item that
// carries nothing (fragility 1) or a count differs.

#include "bench/br/BrTasks.h"
#include "engine/algorithms/facade/AlgParam.h"
#include "engine/model/boxes/IBoxPos.h"
#include "engine/model/boxes/IPackedSet.h"
#include "engine/model/items/IItem.h"
#include "engine/model/items/ItemType.h"
#include "engine/model/results/PackResultElement.h"
#include "engine/task/InitZefa.h"
#include "engine/task/Objective.h"
#include "engine/task/Solution.h"
#include "engine/view3d/ViewPicture.h"
#include "framework/logging/ILogger.h"
#include "framework/logging/LineLogger.h"
#include "framework/util/Random.h"
#include "tests/support/LoadingCheck.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace brtasks;

namespace {

// Set again before each calculation, so that a run does not start from the state the previous run
// left behind.
constexpr uint32_t fixedRandomState = 12345;

struct Options {
    // Empty: every set_<n>.txt of the data folder.
    std::vector<int> sets;
    // The limit applies to each set, not to the whole run: main keeps the first N instances of
    // each file.
    int instances = 100;
    int timeLimit = 5;
    int threads = 1;
    // Container and box sides are multiplied alike, so shares of volume stay the same while the
    // task's whole-number sizes get finer: a side of 108 becomes 1080.
    uint32_t scale = 10;
    std::string data = BR_DATA_DIR;
    std::string tsv = "br_results.tsv";
    // The defaults name a real instance, so BR1-1 is saved even without --plan when it is among
    // the work. With several passes each one writes to the same plan file, and the last one
    // remains.
    int planSet = 1;
    int planInstance = 1;
    std::string planFile = "br_plan";
    // The algorithm file; "" the shipped default beside the program, "builtin" the built-in defaults.
    std::string alg;
    // Speed level and packing principle; -1 leaves what the algorithm has.
    int speed = -1;
    // Not set by an option directly: main fills it in from the list of principles for each pass.
    int principle = -1;
    // The principles of --principle, one pass over the instances each; empty: one pass with `principle`.
    std::vector<int> principles;
    // The JPEG picture of the --plan instance; "" none.
    std::string picture;
};

// The six independent check counts.
struct Checks {
    // The counts have different units: outside, wrongWay, notFull and underHalf count boxes,
    // overlaps counts pairs, countMismatch counts item names, and onFragile counts contacts, so
    // one box resting on two such items adds two.
    long outside = 0;
    long overlaps = 0;
    long wrongWay = 0;
    long countMismatch = 0;
    long notFull = 0;
    // These boxes are in notFull as well, so the two must not be added.
    long underHalf = 0;
    long onFragile = 0;
};

// Where the container's volume goes besides the boxes, as shares of it: floor not covered by any box
// (within it the strip along the side wall beyond the widest floor box and the door end beyond the
// farthest box), the empty height above the highest box over the covered floor, and the holes within.
struct Losses {
    // The shares use, uncovered, above and holes add up to 1 unless holes was cut off at zero. The
    // side strip and the door end are parts of uncovered and must not be added to it again.
    double floorCovered = 0.0;
    double uncovered = 0.0;
    double sideStrip = 0.0;
    double doorEnd = 0.0;
    double above = 0.0;
    double holes = 0.0;
    void add(const Losses& o) {
        floorCovered += o.floorCovered;
        uncovered += o.uncovered;
        sideStrip += o.sideStrip;
        doorEnd += o.doorEnd;
        above += o.above;
        holes += o.holes;
    }
};

// The outcome of one instance in one pass. When skipped is set, log holds the reason and the
// measured values keep their defaults; otherwise log holds the run's messages followed by the
// findings of the checks.
struct Row {
    int principle = -1;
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
    Losses losses;
    std::string log;
};

// One loaded box as the checks see it.
struct Placed {
    // Lowest and highest corner in scaled units, measured from the container's corner. Index 0
    // runs towards the door, 1 across to the side wall and 2 upwards; the loss and support
    // calculations depend on this order.
    int32_t lo[3];
    int32_t hi[3];
    uint16_t crank;
    std::string item;
    // The item's fragility along its upright side.
    uint32_t fragility;
};

std::string describe(const Placed& b) {
    char text[160];
    // snprintf cuts the text at 159 characters, so a very long item name costs the end of the
    // description instead of writing past the buffer.
    std::snprintf(text, sizeof text, "%s code %u [%d,%d]x[%d,%d]x[%d,%d]", b.item.c_str(), b.crank, b.lo[0],
                  b.hi[0], b.lo[1], b.hi[1], b.lo[2], b.hi[2]);
    return text;
}

// Two boxes overlap only if their intervals cross in all three directions. The comparisons are
// strict, so boxes that merely touch pass: [0,100] and [100,200] share a face but no volume.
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
        // The number of sets is not asked for; they are fetched by rising index until the first
        // null.
        for (uint32_t n = 0;; ++n) {
            Ptr<IPackedSet> set = element->packedSet(n);
            if (!set)
                break;
            for (const Ptr<IBoxPos3d>& pos : *set) {
                if (!pos)
                    continue;
                // A position may stand for a whole block. Going down to its leaves makes the
                // checks and the loaded count work on single pieces.
                for (const Ptr<IBoxPos>& leaf : pos->leaves()) {
                    // A leaf without a three-dimensional position is left out here and so is
                    // missing from the loaded count as well.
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
                    p.fragility = judged.fragility;
                    boxes.push_back(p);
                }
            }
        }
    }
}

// --- Where the volume goes ---

// The losses of a plan, on a grid of 200 x 200 cells over the floor (each cell by its centre).
Losses lossesOf(const std::vector<Placed>& boxes, const int32_t inner[3], double use) {
    constexpr int cells = 200;
    // For each cell the height of the highest box top above it; -1 marks a cell that no box
    // covers.
    std::vector<int32_t> top(cells * cells, -1);
    int32_t farX = 0, farY = 0;
    for (const Placed& b : boxes) {
        farX = std::max(farX, b.hi[0]);
        // Only boxes on the floor decide how far the side is used, while farX takes boxes at any
        // height.
        if (b.lo[2] == 0)
            farY = std::max(farY, b.hi[1]);
        // The product is formed in 64 bits because a coordinate above about 10.7 million times 200
        // would no longer fit in 32.
        const int i0 = static_cast<int>(static_cast<int64_t>(b.lo[0]) * cells / inner[0]);
        const int j0 = static_cast<int>(static_cast<int64_t>(b.lo[1]) * cells / inner[1]);
        // Starts one cell early and lets the centre decide. With an inner length of 2000 a cell is
        // 10 long; a box from 100 to 130 starts at cell 9, skips its centre 95, takes the centres
        // 105, 115 and 125, and stops at 135.
        for (int i = std::max(0, i0 - 1); i < cells; ++i) {
            const double x = (i + 0.5) * inner[0] / cells;
            if (x >= b.hi[0])
                break;
            if (x < b.lo[0])
                continue;
            for (int j = std::max(0, j0 - 1); j < cells; ++j) {
                const double y = (j + 0.5) * inner[1] / cells;
                if (y >= b.hi[1])
                    break;
                if (y >= b.lo[1])
                    top[i * cells + j] = std::max(top[i * cells + j], b.hi[2]);
            }
        }
    }
    Losses l;
    double covered = 0.0, above = 0.0;
    for (const int32_t t : top)
        if (t >= 0) {
            covered += 1.0;
            // Each covered cell adds the free part of its height: with an inner height of 2000 and
            // a top at 1500 that is 0.25. Gaps below the top are not seen here and end up in the
            // holes.
            above += static_cast<double>(inner[2] - t) / inner[2];
        }
    const double all = static_cast<double>(cells) * cells;
    l.floorCovered = covered / all;
    l.uncovered = 1.0 - l.floorCovered;
    // The strip is measured only up to farX, so it does not overlap the door end. On a floor of
    // 1000 x 200 with farX 800 and farY 180 the strip is 0.1 * 0.8 = 0.08 and the door end 0.2. An
    // empty plan gives 0 and 1.
    l.sideStrip = static_cast<double>(inner[1] - farY) / inner[1] * farX / inner[0];
    l.doorEnd = static_cast<double>(inner[0] - farX) / inner[0];
    l.above = above / all;
    // Holes are what remains: a use of 0.85, 0.05 uncovered and 0.06 above leave 0.04. The grid
    // only approximates the covered floor, so the remainder can fall slightly below zero and is
    // held at zero.
    l.holes = std::max(0.0, 1.0 - use - l.uncovered - l.above);
    return l;
}

// One line per set of the mean losses, in % of the container's volume.
void printLosses(const std::vector<Row>& rows) {
    // The sum of the losses and the number of runs in it. A set gets an entry only through a run
    // that was not skipped, so the division by n below cannot be by zero.
    std::map<int, std::pair<Losses, int>> perSet;
    for (const Row& r : rows)
        if (!r.skipped) {
            perSet[r.set].first.add(r.losses);
            perSet[r.set].second += 1;
        }
    std::printf("%-5s %7s %7s %7s %7s %7s %7s\n", "loss", "floor%", "bare%", "side%", "door%", "above%",
                "holes%");
    for (const auto& [set, sum] : perSet) {
        const double n = sum.second;
        const Losses& l = sum.first;
        std::printf("BR%-3d %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f\n", set, 100.0 * l.floorCovered / n,
                    100.0 * l.uncovered / n, 100.0 * l.sideStrip / n, 100.0 * l.doorEnd / n,
                    100.0 * l.above / n, 100.0 * l.holes / n);
    }
}

// --- What the user chose: the sets present, the algorithm, speed and principle, the picture ---

// The numbers n of the files set_<n>.txt in the folder, ascending.
std::vector<int> setsInFolder(const std::string& folder) {
    std::vector<int> out;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        fail("cannot read the folder " + folder);
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        int n = 0;
        // sscanf accepts anything that follows the number, so the name is rebuilt and compared in
        // full. This rejects set_3.txt.bak and also set_01.txt, which readSet would look for as
        // set_1.txt.
        if (std::sscanf(name.c_str(), "set_%d", &n) == 1 && n >= 1 &&
            name == "set_" + std::to_string(n) + ".txt")
            out.push_back(n);
    }
    closedir(dir);
    std::sort(out.begin(), out.end());
    if (out.empty())
        fail("no set_<n>.txt in " + folder);
    return out;
}

// The folder the program lies in.
std::string programFolder() {
    char path[4096];
    // readlink writes no terminating zero, so one byte is kept free for it. If the link cannot be
    // read, the current folder is used.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    path[n] = '\0';
    const std::string text = path;
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? "." : text.substr(0, slash);
}

// The algorithm file in force: the option's, else the shipped default beside the program if present;
// "" for the built-in defaults.
std::string algorithmFile(const Options& opt) {
    if (opt.alg == "builtin")
        return std::string();
    if (!opt.alg.empty())
        return opt.alg;
    // Only the shipped file is tested for presence. A file named by the option is returned
    // untested, so that a wrong name is reported by applyChoices instead of silently giving way to
    // the defaults.
    const std::string shipped = programFolder() + "/def_alg.xml";
    return std::ifstream(shipped) ? shipped : std::string();
}

// The words the summary names the algorithm, speed and principle with.
std::string choicesText(const Options& opt) {
    const std::string file = algorithmFile(opt);
    std::string text = "algorithm " + (file.empty() ? std::string("built-in defaults") : file);
    text += ", speed " + (opt.speed < 0 ? std::string("of the algorithm") : std::to_string(opt.speed));
    text += ", principle " +
            (opt.principle < 0 ? std::string("of the algorithm") : std::to_string(opt.principle));
    return text;
}

// Lets only one worker at a time read and copy an algorithm file; each task gets a copy of its
// own.
std::mutex algorithmLoadLock;

// Gives the task the chosen algorithm, speed and principle; false with the problem when one fails.
bool applyChoices(Objective& o, const Options& opt, std::string& problem) {
    // Puts the algorithm into its reset state first, which is what remains when no file is in
    // force. The order matters: file, then speed, then principle, because replacing the algorithm
    // later would discard a principle already set on it.
    o.resetAlgorithm();
    const std::string file = algorithmFile(opt);
    if (!file.empty()) {
        std::lock_guard<std::mutex> lock(algorithmLoadLock);
        // The file is read into a separate task, so that loading cannot touch the items and the
        // container of the real one. Only the algorithm is taken over, as a clone.
        Ptr<Objective> read(new Objective);
        const StreamResult result = read->loadXml(file.c_str(), dataAlg);
        // Two results count as success, streamOk and the negated dataAlg, and in both cases an
        // algorithm must actually be present.
        if ((result != streamOk && result != -dataAlg) || !read->alg) {
            problem = "cannot read the algorithm file " + file + " (" + std::to_string(result) + ")";
            return false;
        }
        o.alg = cloneAs<IKubrix>(read->alg.get());
    }
    if (opt.speed >= 0 && !o.setSpeed(static_cast<int8_t>(opt.speed))) {
        problem = "the algorithm takes no speed level " + std::to_string(opt.speed);
        return false;
    }
    if (opt.principle >= 0) {
        auto* param = dynamic_cast<AlgParam*>(o.alg.get());
        if (!param || !param->setPackPrinciple(static_cast<uint16_t>(opt.principle))) {
            problem = "the algorithm takes no packing principle";
            return false;
        }
    }
    return true;
}

// On a terminal, "[k/N] " before the line of the k-th finished instance of N; elsewhere nothing.
std::string progressPrefix(size_t done, size_t total) {
    // The counter is for someone watching; without this test it would also end up in redirected
    // log files.
    if (!isatty(STDERR_FILENO))
        return std::string();
    return "[" + std::to_string(done) + "/" + std::to_string(total) + "] ";
}

// Writes the iso picture of the plan, 1200 pixels wide, through the off-screen view.
void writePicture(const Ptr<Solution>& s, const std::string& file) {
    Ptr<GLView> view(new GLView(Ptr<PackResult>(s.get())));
    view->applyDescription("view=iso1 vehicle=0");
    KBXPict picture;
    const std::string error = renderViewToJpeg(view, 1200, 1200, &picture, 90);
    if (!error.empty() || !picture.data) {
        std::fprintf(stderr, "picture %s: %s\n", file.c_str(), error.empty() ? "empty" : error.c_str());
        return;
    }
    // The picture is written under a temporary name and renamed when complete, so a failed write
    // leaves an existing picture in place. The inner block closes the stream before the rename, so
    // that its buffered data is in the file by then.
    const std::string part = file + ".part";
    {
        std::ofstream out(part, std::ios::binary);
        out.write(reinterpret_cast<const char*>(picture.data), picture.size);
        if (!out) {
            std::fprintf(stderr, "picture %s: cannot write\n", file.c_str());
            return;
        }
    }
    std::rename(part.c_str(), file.c_str());
    std::fprintf(stderr, "picture %s: %u x %u\n", file.c_str(), picture.width, picture.height);
}

// Packs one instance and judges the result. The order is: build the task and apply the choices,
// run under the time limit, collect the boxes, check them against the instance, then measure use
// and losses. A task that cannot be set up comes back as a skipped row with its reason. The checks
// work from box extents and item names, not from the solution's own status.
Row runInstance(const Instance& inst, const Options& opt, bool savePlan) {
    Row row;
    row.principle = opt.principle;
    row.set = inst.set;
    row.number = inst.number;
    row.seed = inst.seed;
    row.types = inst.types.size();
    std::map<std::string, long> quantity;
    for (const BoxType& bt : inst.types)
        row.pieces += bt.quantity;

    std::string problem;
    Ptr<Objective> o = buildTask(inst, opt.scale, problem);
    // A failed choice is turned into an empty task, so that both kinds of failure leave through
    // the same exit below.
    if (o && !applyChoices(*o, opt, problem))
        o = nullptr;
    if (!o) {
        row.skipped = true;
        row.log = problem;
        return row;
    }
    // Taken from the task and summed by name, because the loaded and the left pieces are also
    // compared by name further down.
    for (const Ptr<IItem>& item : *o->items())
        quantity[item->name()] += item->quantity();

    const std::string name = "BR" + std::to_string(inst.set) + "-" + std::to_string(inst.number);
    Ptr<Solution> s = o->newSolution(name.c_str());
    // If the limit is refused, the instance is skipped, since its time could not be compared with
    // the others.
    if (!s->limitTime(opt.timeLimit)) {
        row.skipped = true;
        row.log = "a time limit of " + std::to_string(opt.timeLimit) + " s cannot be held";
        return row;
    }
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
    // Wall-clock time of run alone; collecting and checking the boxes are not included. The
    // solution's own figure is kept next to it as workTime.
    row.seconds = std::chrono::duration<double>(t1 - t0).count();
    row.workTime = s->workTime();
    row.status = s->status();
    // The logger writes into the local string lines, which is destroyed before the solution
    // because it was declared later. Detaching it here keeps the solution from holding a logger
    // that refers to a dead string.
    s->attached = nullptr;
    row.log = lines;

    std::vector<Placed> boxes;
    collectBoxes(s, boxes);
    row.loaded = static_cast<long>(boxes.size());
    // The instance holds unscaled sizes, so they are multiplied by the scale that buildTask used;
    // otherwise boxes and walls would be in different units.
    const int32_t inner[3] = {static_cast<int32_t>(inst.container[0] * opt.scale),
                              static_cast<int32_t>(inst.container[1] * opt.scale),
                              static_cast<int32_t>(inst.container[2] * opt.scale)};
    long double used = 0.0L;
    std::map<std::string, const BoxType*> typeOf;
    {
        // Pairs items and box types by position. This relies on buildTask adding exactly one item
        // per type in the order of inst.types. The pointers lead into inst and are valid as long
        // as it lives.
        size_t i = 0;
        for (const Ptr<IItem>& item : *o->items())
            typeOf[item->name()] = &inst.types[i++];
    }
    std::map<std::string, long> loaded;
    Checks& c = row.checks;
    for (const Placed& b : boxes) {
        // The first factor is converted before multiplying, because a volume such as 2000 x 1500 x
        // 1000 = 3,000,000,000 does not fit in 32 bits.
        used += static_cast<long double>(b.hi[0] - b.lo[0]) * (b.hi[1] - b.lo[1]) * (b.hi[2] - b.lo[2]);
        loaded[b.item] += 1;
        bool in = true;
        // Touching a wall is allowed, so hi may equal the inner size. A box without extent in some
        // direction is counted as outside too.
        for (int k = 0; k < 3; ++k)
            if (b.lo[k] < 0 || b.hi[k] > inner[k] || b.lo[k] >= b.hi[k])
                in = false;
        if (!in) {
            ++c.outside;
            row.log += "  outside: " + describe(b) + "\n";
        }
        // The code is tested against 24 before it is used as an index into the orientation table.
        // The table's third entry names the box side that points upwards, and the instance must
        // permit that side. A box with an unknown item name is counted here as well.
        auto t = typeOf.find(b.item);
        if (t == typeOf.end() || b.crank >= 24 ||
            !t->second->flag[testsupport::orientationSides[b.crank][2]]) {
            ++c.wrongWay;
            row.log += "  wrong way up: " + describe(b) + "\n";
        }
    }
    // Since j starts after i, each pair is examined once and no box is compared with itself. The
    // effort grows with the square of the number of boxes, outside the measured time.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (overlapsInside(boxes[i], boxes[j])) {
                ++c.overlaps;
                row.log += "  overlap: " + describe(boxes[i]) + " / " + describe(boxes[j]) + "\n";
            }
    // Adds up the area on which each raised box rests. With a base of 400 x 300 = 120000 and
    // contacts of 40000 and 20000 the support is exactly half: the box counts as not full, but not
    // as under half.
    for (const Placed& b : boxes) {
        if (b.lo[2] == 0)
            continue;
        long double area = 0.0L;
        for (const Placed& u : boxes) {
            // Only a top at exactly the height of the bottom carries; a gap of a single unit gives
            // no support.
            if (u.hi[2] != b.lo[2])
                continue;
            const int32_t dx = std::min(b.hi[0], u.hi[0]) - std::max(b.lo[0], u.lo[0]);
            const int32_t dy = std::min(b.hi[1], u.hi[1]) - std::max(b.lo[1], u.lo[1]);
            // A zero or negative width means that the two boxes only touch at an edge or lie apart
            // in plan.
            if (dx <= 0 || dy <= 0)
                continue;
            area += static_cast<long double>(dx) * dy;
            if (u.fragility == 1) {
                ++c.onFragile;
                row.log += "  on a fragile item: " + describe(b) + " on " + describe(u) + "\n";
            }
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
    // What the solution did not load, by item name. Without a rest list the map stays empty, and
    // every requested piece must then be found among the loaded ones.
    std::map<std::string, long> left;
    if (s->rest && s->rest->items())
        for (const Ptr<IItem>& item : *s->rest->items())
            left[item->name()] += item->quantity();
    // Loaded and left must add up to the requested quantity: of 10 pieces, 7 loaded and 3 left are
    // right, 7 and 2 are a mismatch. Looking up a missing name creates a zero entry, which is
    // harmless for the next loop because that name exists in quantity.
    for (const auto& [item, q] : quantity)
        if (loaded[item] + left[item] != q)
            ++c.countMismatch;
    // Catches the opposite case, a loaded box whose item name was never requested.
    for (const auto& [item, n] : loaded)
        if (!quantity.count(item))
            ++c.countMismatch;

    row.use = static_cast<double>(used / (static_cast<long double>(inner[0]) * inner[1] * inner[2]));
    row.losses = lossesOf(boxes, inner, row.use);
    if (savePlan) {
        const std::string xml = opt.planFile + ".xml", kbx = opt.planFile + ".kbx";
        // The results of both saves are only printed; a failed save changes neither the row nor
        // its checks.
        const auto r1 = o->saveFile(xml.c_str(), 8, s, 2);
        o->addSolution(s);
        const auto r2 = o->saveFile(kbx.c_str(), 0, s, 2);
        std::fprintf(stderr, "plan %s: %s (%d), %s (%d)\n", name.c_str(), xml.c_str(), static_cast<int>(r1),
                     kbx.c_str(), static_cast<int>(r2));
        if (!opt.picture.empty())
            writePicture(s, opt.picture);
    }
    return row;
}

// A whole number from lo to hi; anything else stops the program.
int numberIn(const std::string& option, const std::string& text, long lo, long hi) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // An empty text has to be tested separately, since for it end already points at the
    // terminating zero. Trailing characters as in 5x are caught by end, and a number too large for
    // long is returned as its limit, which the range test refuses.
    if (text.empty() || *end != '\0' || v < lo || v > hi)
        fail(option + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
             ", not \"" + text + "\"");
    return static_cast<int>(v);
}

// A whole number from 1 to a million; anything else stops the program.
int positiveNumber(const std::string& option, const std::string& text) {
    return numberIn(option, text, 1, 1000000);
}

// Set numbers and ranges, "1,3-5": ascending, each once.
std::vector<int> parseList(const std::string& text) {
    std::vector<int> out;
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, ',')) {
        // Without a dash the whole part is one number. 1,3-5 gives 1, 3, 4 and 5, a number already
        // present is not added again, and a reversed range such as 5-3 adds nothing. A leading
        // dash leaves the first number empty and stops the program.
        const size_t dash = part.find('-');
        const int a = positiveNumber("--sets", part.substr(0, dash));
        const int b = dash == std::string::npos ? a : positiveNumber("--sets", part.substr(dash + 1));
        for (int i = a; i <= b; ++i)
            if (std::find(out.begin(), out.end(), i) == out.end())
                out.push_back(i);
    }
    std::sort(out.begin(), out.end());
    if (out.empty())
        fail("no set in \"" + text + "\"");
    return out;
}

// Packing principles, "0,256": in the order given, each once.
std::vector<int> parsePrinciples(const std::string& text) {
    std::vector<int> out;
    std::stringstream ss(text);
    std::string part;
    // The order is kept, unlike with the sets, because it decides the order of the passes and of
    // the rows in the closing table. The upper bound is the largest value that fits the 16-bit
    // parameter of setPackPrinciple.
    while (std::getline(ss, part, ','))
        if (const int p = numberIn("--principle", part, 0, 65535);
            std::find(out.begin(), out.end(), p) == out.end())
            out.push_back(p);
    if (out.empty())
        fail("no principle in \"" + text + "\"");
    return out;
}

void usage() {
    std::puts("bench_br [--sets 1-7] [--instances N] [--time-limit S] [--threads T] [--scale K]\n"
              "         [--data DIR] [--tsv FILE] [--plan SET:INSTANCE] [--plan-file NAME]\n"
              "         [--alg FILE|builtin] [--speed 0-3] [--principle P[,P...]] [--picture FILE.jpg]\n"
              "Without --sets every set_<n>.txt of the data folder is read. Without --alg the algorithm\n"
              "file def_alg.xml beside the program is used when present, else the built-in defaults.\n"
              "Each principle of --principle is one pass over the instances with its own summary, and a\n"
              "table of the passes closes the output.\n"
              "--picture writes the iso view of the --plan instance. The exit code is 1 when a hard\n"
              "check (outside, overlap, wrong way up, on a fragile item, count, failed run) fails.");
}

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Handled before the test for a following value, because it is the one option that takes
        // none.
        if (a == "--help") {
            usage();
            std::exit(0);
        }
        if (i + 1 >= argc)
            fail("option " + a + " needs a value");
        // Consumes the value, so the loop goes on with the next option. When an option is
        // repeated, the later value replaces the earlier one.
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
        else if (a == "--alg")
            o.alg = v;
        else if (a == "--speed")
            o.speed = numberIn(a, v, 0, 3);
        else if (a == "--principle")
            o.principles = parsePrinciples(v);
        else if (a == "--picture")
            o.picture = v;
        else {
            usage();
            fail("unknown option " + a);
        }
    }
    return o;
}

struct Summary {
    int runs = 0;
    // The extremes start far beyond any possible share, so the first run replaces both. They mean
    // something only when runs is above zero.
    double sumUse = 0.0, minUse = 1e9, maxUse = -1e9, sumSeconds = 0.0;
    int deadlines = 0, failures = 0;
    Checks checks;
    void add(const Row& r) {
        // A skipped instance enters neither the means nor the counts; it would otherwise pull the
        // mean down with a use of zero.
        if (r.skipped)
            return;
        ++runs;
        sumUse += r.use;
        minUse = std::min(minUse, r.use);
        maxUse = std::max(maxUse, r.use);
        sumSeconds += r.seconds;
        // Reaching the time limit is counted apart from the failures, because such a run can still
        // deliver a valid plan.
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
        checks.onFragile += r.checks.onFragile;
    }
};

// A box outside, an overlap, a box the wrong way up or on a fragile item, a count that does not add up
// or a failed run.
bool hardCheckFailed(const Summary& s) {
    // Time limits reached, boxes not fully supported and boxes under half supported are left out:
    // they are reported as measures of quality and do not count as errors.
    return s.failures != 0 || s.checks.outside != 0 || s.checks.overlaps != 0 || s.checks.wrongWay != 0 ||
           s.checks.countMismatch != 0 || s.checks.onFragile != 0;
}

// The separator also goes before the first value, so the counts can be appended to a line already
// begun. Their order must match the last seven column names in the header that writeTsv prints.
void printChecks(FILE* f, const char* sep, const Checks& c) {
    std::fprintf(f, "%s%ld%s%ld%s%ld%s%ld%s%ld%s%ld%s%ld", sep, c.outside, sep, c.overlaps, sep, c.wrongWay,
                 sep, c.countMismatch, sep, c.notFull, sep, c.underHalf, sep, c.onFragile);
}

// Every instance packed under the options, on `threads` threads; progress and logs go to stderr.
std::vector<Row> runPass(const std::vector<Instance>& work, const Options& opt) {
    // Sized in advance so that each worker writes only to its own element. This needs no lock, and
    // the rows come back in the order of the work whichever instance finishes first.
    std::vector<Row> rows(work.size());
    std::atomic<size_t> next{0};
    std::mutex printLock;
    size_t finished = 0;
    auto worker = [&]() {
        // The atomic counter hands each index to exactly one worker. A slow instance holds up only
        // its own thread while the others take the next ones, and a worker ends when its index is
        // past the last instance.
        for (size_t i = next++; i < work.size(); i = next++) {
            const Instance& inst = work[i];
            const bool plan = inst.set == opt.planSet && inst.number == opt.planInstance;
            rows[i] = runInstance(inst, opt, plan);
            // Taken only after the calculation, so packing runs in parallel. The lock protects the
            // finished count and keeps the lines of one instance together.
            std::lock_guard<std::mutex> lock(printLock);
            const Row& r = rows[i];
            std::fputs(progressPrefix(++finished, work.size()).c_str(), stderr);
            if (r.skipped)
                std::fprintf(stderr, "BR%d-%d skipped: %s\n", r.set, r.number, r.log.c_str());
            else
                std::fprintf(stderr, "BR%d-%d: %.2f %% in %.2f s, status %d, %ld/%ld pieces\n", r.set,
                             r.number, 100.0 * r.use, r.seconds, r.status, r.loaded, r.pieces);
            // For a skipped row the log has already been printed as the reason in its line.
            if (!r.skipped && !r.log.empty())
                std::fputs(r.log.c_str(), stderr);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < opt.threads; ++t)
        threads.emplace_back(worker);
    // All workers must have ended before the return, because they use the local rows, counter and
    // lock by reference.
    for (std::thread& t : threads)
        t.join();
    return rows;
}

void printSummaryLine(const char* name, const Summary& s) {
    // Without runs there is no mean to divide for, and the starting values of the extremes would
    // be printed as results.
    if (s.runs == 0) {
        std::printf("%-5s %5d\n", name, 0);
        return;
    }
    std::printf("%-5s %5d %7.2f %7.2f %7.2f %7.2f %5d %5d %7ld %7ld %7ld %7ld %7ld %7ld %7ld\n", name, s.runs,
                100.0 * s.sumUse / s.runs, 100.0 * s.minUse, 100.0 * s.maxUse, s.sumSeconds / s.runs,
                s.deadlines, s.failures, s.checks.outside, s.checks.overlaps, s.checks.wrongWay,
                s.checks.countMismatch, s.checks.notFull, s.checks.underHalf, s.checks.onFragile);
}

// The summary of one pass (per set, all, the losses); answers the pass's total.
Summary printPass(const std::vector<Row>& rows, const Options& opt) {
    std::map<int, Summary> perSet;
    Summary total;
    for (const Row& r : rows) {
        // Skipped rows are passed on too: add ignores their values, but the set still gets its
        // entry and appears with 0 runs.
        perSet[r.set].add(r);
        total.add(r);
    }
    std::printf("threads %d, time limit %d s, scale %u, %s\n", opt.threads, opt.timeLimit, opt.scale,
                choicesText(opt).c_str());
    std::printf("%-5s %5s %7s %7s %7s %7s %5s %5s %7s %7s %7s %7s %7s %7s %7s\n", "set", "runs", "mean%",
                "min%", "max%", "s/inst", "dl", "fail", "outside", "overlap", "wrongup", "count", "<full",
                "<50%", "fragile");
    for (const auto& [set, s] : perSet)
        printSummaryLine(("BR" + std::to_string(set)).c_str(), s);
    printSummaryLine("all", total);
    printLosses(rows);
    return total;
}

// One line per pass: the principle and its means per set and over all.
void printPrincipleTable(const std::vector<std::vector<Row>>& passes, const std::vector<int>& principles) {
    std::vector<int> sets;
    // The first pass supplies the columns for all, which works because every pass covers the same
    // instances. At least one pass is required.
    for (const Row& r : passes.front())
        if (std::find(sets.begin(), sets.end(), r.set) == sets.end())
            sets.push_back(r.set);
    std::printf("\n%-9s", "principle");
    for (int set : sets)
        std::printf(" %7s", ("BR" + std::to_string(set)).c_str());
    std::printf(" %7s %7s\n", "all", "<50%");
    for (size_t k = 0; k < passes.size(); ++k) {
        std::map<int, Summary> perSet;
        Summary total;
        for (const Row& r : passes[k]) {
            perSet[r.set].add(r);
            total.add(r);
        }
        // Passes and principles are matched by index, so both lists must have the same order and
        // length.
        std::printf("%-9d", principles[k]);
        for (int set : sets) {
            const Summary& s = perSet[set];
            // A set with nothing but skipped instances shows 0.00, which keeps the columns
            // aligned.
            std::printf(" %7.2f", s.runs ? 100.0 * s.sumUse / s.runs : 0.0);
        }
        std::printf(" %7.2f %7ld\n", total.runs ? 100.0 * total.sumUse / total.runs : 0.0,
                    total.checks.underHalf);
    }
}

// The rows of every pass and the summaries per pass and set; the principle column is -1 where the
// algorithm's own was used.
void writeTsv(const std::string& file, const std::vector<std::vector<Row>>& passes) {
    FILE* f = std::fopen(file.c_str(), "w");
    if (!f)
        fail("cannot write " + file);
    std::fprintf(f,
                 "principle\tset\tinstance\tseed\ttypes\tpieces\tloaded\tvolume_use\tseconds\twork_time\t"
                 "status\toutside\toverlaps\twrong_way\tcount_mismatch\tnot_full\tunder_half\ton_fragile\n");
    for (const std::vector<Row>& rows : passes)
        for (const Row& r : rows) {
            if (r.skipped)
                continue;
            std::fprintf(f, "%d\t%d\t%d\t%u\t%zu\t%ld\t%ld\t%.6f\t%.3f\t%.3f\t%d", r.principle, r.set,
                         r.number, r.seed, r.types, r.pieces, r.loaded, r.use, r.seconds, r.workTime,
                         r.status);
            printChecks(f, "\t", r.checks);
            std::fputc('\n', f);
        }
    // Summary lines go into the same file as the rows but have the word summary in the first
    // column and name=value fields, so a program reading the table has to separate them by that
    // word.
    auto tsvSummary = [f](int principle, const std::string& name, const Summary& s) {
        if (s.runs == 0)
            return;
        std::fprintf(
            f, "summary\t%d\t%s\truns=%d\tmean=%.6f\tmin=%.6f\tmax=%.6f\ts=%.3f\tdeadlines=%d\tfailures=%d",
            principle, name.c_str(), s.runs, s.sumUse / s.runs, s.minUse, s.maxUse, s.sumSeconds / s.runs,
            s.deadlines, s.failures);
        printChecks(f, "\t", s.checks);
        std::fputc('\n', f);
    };
    for (const std::vector<Row>& rows : passes) {
        // All rows of a pass carry the same principle, so it is read from the first one; an empty
        // pass has no such row.
        if (rows.empty())
            continue;
        std::map<int, Summary> perSet;
        Summary total;
        for (const Row& r : rows) {
            perSet[r.set].add(r);
            total.add(r);
        }
        for (const auto& [set, s] : perSet)
            tsvSummary(rows.front().principle, "BR" + std::to_string(set), s);
        tsvSummary(rows.front().principle, "all", total);
    }
    std::fclose(f);
}

} // namespace

int main(int argc, char** argv) {
    const Options opt = parseOptions(argc, argv);
    // Done before the first task is created and before any worker thread starts.
    initZEFA();

    std::vector<Instance> work;
    for (int set : opt.sets.empty() ? setsInFolder(opt.data) : opt.sets) {
        std::vector<Instance> all = readSet(opt.data, set);
        // Cuts the set to its first instances in file order, so a smaller limit selects a subset
        // of what a larger one runs.
        if (static_cast<int>(all.size()) > opt.instances)
            all.resize(static_cast<size_t>(opt.instances));
        work.insert(work.end(), all.begin(), all.end());
    }

    // Without --principle there is still one pass, with the value -1 that leaves the algorithm's
    // own principle in place.
    const std::vector<int> principles =
        opt.principles.empty() ? std::vector<int>{opt.principle} : opt.principles;
    std::vector<std::vector<Row>> passes;
    Summary total;
    for (size_t k = 0; k < principles.size(); ++k) {
        // Each pass works on its own copy of the options and differs from the others only in the
        // principle, so their rows can be compared.
        Options pass = opt;
        pass.principle = principles[k];
        passes.push_back(runPass(work, pass));
        if (k > 0)
            std::printf("\n");
        const Summary s = printPass(passes.back(), pass);
        total.failures += s.failures;
        total.checks.outside += s.checks.outside;
        total.checks.overlaps += s.checks.overlaps;
        total.checks.wrongWay += s.checks.wrongWay;
        total.checks.countMismatch += s.checks.countMismatch;
        // Progress goes to stderr and the tables to stdout. Flushing after each pass brings a
        // finished table out before the next pass begins, even when stdout is a file or a pipe.
        std::fflush(stdout);
    }
    if (principles.size() > 1)
        printPrincipleTable(passes, principles);
    // Written before the exit code is decided, so the measured rows are kept when a check has
    // failed.
    writeTsv(opt.tsv, passes);
    if (hardCheckFailed(total)) {
        const Checks& c = total.checks;
        std::fprintf(
            stderr,
            "bench_br: %ld outside, %ld overlaps, %ld the wrong way up, %ld counts differ, %d failed\n",
            c.outside, c.overlaps, c.wrongWay, c.countMismatch, total.failures);
        return 1;
    }
    return 0;
}
