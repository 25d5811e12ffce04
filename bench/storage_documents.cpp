// Saving and loading a task-like tree (an item-type list, an item list of N items referring to the types
// and a vector of N reals) through both storage documents, beside what the libraries themselves cost for
// the same bytes: libxml2's parse and walk, its serialisers (xmlTextWriter and xmlSave) and a plain
// to_chars/from_chars pass over the TXT text. Every writer writes a file. Each benchmark runs five times;
// the ratios of the documents to the libraries, taken on the fastest run of each, are printed at the end.
#include "engine/model/items/ItemList.h"
#include "engine/model/items/ItemType.h"
#include "engine/model/items/ItemTypeList.h"
#include "engine/model/items/TypedItem.h"
#include "engine/task/InitZefa.h"
#include "framework/documents/TXT.h"
#include "framework/documents/XML.h"
#include "framework/numeric/tVector.h"
#include "framework/object/RootFactory.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlwriter.h>
#include <map>
#include <sstream>
#include <unistd.h>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace {

// Types, items and reals all come in this number: buildTree adds one of each per step, so each of
// the 5000 items refers to a type of its own.
constexpr int count = 5000;

// The top object of the tree: the three parts of a task that grow with its size.
class BenchTask : public virtual IStorage {
public:
    // createBenchTask compares with the same literal, so the two must change together.
    std::string typeId() const override { return "BenchTask"; }
    // A fresh BenchTask gets no lists here; XmlLoad counts the items straight after reading, so
    // the read has to set them.
    Ptr<ItemTypeList> types;
    Ptr<ItemList> items;
    Ptr<Vector> reals;

    ZEFA_STORAGE_INLINE(BenchTask, IStorage)
    ZEFA_REF(ItemTypeList, types_value, types)
    ZEFA_REF(ItemList, items_value, items)
    ZEFA_REF(Vector, reals_value, reals)
    ZEFA_STORAGE_END
};

// Answers null for every name but its own.
Ptr<Root> createBenchTask(const std::string& name) {
    return name == "BenchTask" ? Ptr<Root>(new BenchTask) : nullptr;
}

Ptr<BenchTask> buildTree() {
    initZEFA();
    // Runs once, since only sampleTree's static calls buildTree. XmlLoad gets its text through
    // xmlText, which builds the tree first, so the creator is registered before a BenchTask is
    // read.
    RootFactory::instance().registerCreator(&createBenchTask);
    Ptr<BenchTask> task(new BenchTask);
    task->types = Ptr<ItemTypeList>(new ItemTypeList);
    task->items = Ptr<ItemList>(new ItemList);
    task->reals = Ptr<Vector>(new Vector(count));
    for (int i = 0; i < count; ++i) {
        // "Ящик" (a box) and its number, in windows-1251.
        Ptr<ItemType> type(new ItemType("\xDF\xF9\xE8\xEA " + std::to_string(i), 400 + i % 700, 300 + i % 500,
                                        200 + i % 300, 12.5 + i * 0.37));
        // Sevenths here and thirds in the reals mostly have no short decimal form, so number
        // conversion has digits to work on: i = 1 gives 0.142857..., while i = 7 gives exactly 1.
        type->price_value = i * 1.0 / 7;
        // The divisor runs from 1 to 13 and is never zero, so the values lie between 1000 and
        // about 76.9.
        type->press_value[0] = 1000.0 / (1 + i % 13);
        type->order_value = static_cast<uint32_t>(i);
        task->types->push_back(type);
        // Quantities run from 1 to 20; the item shares the type object just put in the type list.
        Ptr<Item3dElem> item(new Item3dElem(type, "item " + std::to_string(i), 1 + i % 20));
        // Every third item has a mass of its own, such as 3.0 for i = 0 and 3.003 for i = 3; the
        // others have zero.
        item->mass_value = i % 3 ? 0.0 : 3.0 + i * 0.001;
        task->items->push_back(item);
        (*task->reals)[i] = i * 1.0 / 3;
    }
    return task;
}

const Ptr<BenchTask>& sampleTree() {
    // Built on the first call and shared by all benchmarks, which reach it before their timed
    // loops, so its cost stays out of the measurements. Changing the tree would spoil the later
    // comparisons with the kept texts.
    static Ptr<BenchTask> tree = buildTree();
    return tree;
}

const std::string& xmlText() {
    static const std::string text = [] {
        std::ostringstream out;
        {
            // The inner block ends the document's life before the stream is read, so anything it
            // still writes on destruction is in the text.
            XML doc(out, "tree", "1.4", "UTF-8");
            doc << sampleTree().get();
        }
        return out.str();
    }();
    return text;
}

// The process id keeps two runs at the same time apart. Within one run the XML writers share the
// name "save", which works because benchmarks run one after another and each removes its file when
// done.
std::string benchPath(const char* name, const char* extension = "txt") {
    return (std::filesystem::temp_directory_path() /
            ("quobel_bench_" + std::to_string(getpid()) + "_" + name + "." + extension))
        .string();
}

std::string readFile(const std::string& path) {
    // Binary mode keeps the bytes as written, which the comparisons need. A file that can't be
    // opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string& txtPath() {
    static const std::string path = [] {
        std::string p = benchPath("load");
        // The document is destroyed when the lambda returns, so the file is finished before a
        // caller gets its path. The file then stays for the load benchmarks until main removes it.
        TXT doc(p, std::ios_base::out, "tree", "1.4");
        // Only the two lists go into the TXT file, not the reals. TxtSave has to write them in
        // this same order to match, and TxtLoad to read them in it.
        doc << sampleTree()->types.get() << sampleTree()->items.get();
        return p;
    }();
    return path;
}

const std::string& txtText() {
    static const std::string text = readFile(txtPath());
    return text;
}

// ---- The documents -------------------------------------------------------------------------------

void XmlSave(benchmark::State& state) {
    const Ptr<BenchTask>& tree = sampleTree();
    const std::string path = benchPath("save", "xml");
    for (auto _ : state) {
        // Opening and closing the file are inside the loop, so they count in the time, as they do
        // for the library writers.
        XML doc(path, std::ios_base::out, "tree", "1.4", "UTF-8");
        doc << tree.get();
        doc.close();
    }
    // Checks the file of the last iteration, after timing has ended, against the text written
    // through a string stream.
    if (readFile(path) != xmlText())
        state.SkipWithError("the document wrote other bytes");
    state.counters["bytes"] = static_cast<double>(xmlText().size());
    std::remove(path.c_str());
}

void XmlLoad(benchmark::State& state) {
    const std::string& text = xmlText();
    for (auto _ : state) {
        // The stream takes its own copy of the text in every iteration, so that copy is part of
        // the measured time.
        std::istringstream in(text);
        Ptr<BenchTask> read(new BenchTask);
        XML doc(in, "UTF-8");
        doc >> read.get();
        doc.close();
        benchmark::DoNotOptimize(read->items->size());
    }
}

void TxtSave(benchmark::State& state) {
    const Ptr<BenchTask>& tree = sampleTree();
    const std::string path = benchPath("save");
    for (auto _ : state) {
        TXT doc(path, std::ios_base::out, "tree", "1.4");
        doc << tree->types.get() << tree->items.get();
        doc.close();
    }
    if (readFile(path) != txtText())
        state.SkipWithError("the document wrote other bytes");
    std::remove(path.c_str());
}

void TxtLoad(benchmark::State& state) {
    const std::string& path = txtPath();
    for (auto _ : state) {
        // New lists for each iteration, so every load starts from empty ones and does the same
        // work.
        Ptr<ItemTypeList> types(new ItemTypeList);
        Ptr<ItemList> items(new ItemList);
        TXT doc(path, std::ios_base::in, "", "");
        doc >> types.get() >> items.get();
        doc.close();
        benchmark::DoNotOptimize(items->size());
    }
}

// ---- The libraries over the same bytes -----------------------------------------------------------

// Touches every name, property value and text of the tree, as a reader of it would.
size_t walkNodes(const xmlNode* node) {
    size_t seen = 0;
    for (; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE) {
            seen += xmlStrlen(node->name);
            for (const xmlAttr* a = node->properties; a; a = a->next)
                if (a->children && a->children->content)
                    seen += xmlStrlen(a->children->content);
            seen += walkNodes(node->children);
        } else if (node->content) {
            seen += xmlStrlen(node->content);
        }
    }
    return seen;
}

void RawXmlParseWalk(benchmark::State& state) {
    const std::string& text = xmlText();
    for (auto _ : state) {
        // Without options the blanks of the layout stay in the tree as text nodes, so the walk
        // counts them too.
        xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "", nullptr, 0);
        benchmark::DoNotOptimize(walkNodes(xmlDocGetRootElement(doc)));
        // Freeing the tree is part of each iteration; the document belongs to the caller of
        // xmlReadMemory.
        xmlFreeDoc(doc);
    }
}

// The document's tree without the blanks of its layout, which both serialisers put back.
xmlDoc* parsedTree() {
    const std::string& text = xmlText();
    // The caller owns the result and frees it with xmlFreeDoc.
    return xmlReadMemory(text.data(), static_cast<int>(text.size()), "", nullptr, XML_PARSE_NOBLANKS);
}

void RawXmlSave(benchmark::State& state) {
    // Parsed once before the loop, so only serialising and writing the file are timed.
    xmlDoc* doc = parsedTree();
    const std::string path = benchPath("save", "xml");
    for (auto _ : state) {
        xmlSaveCtxt* save = xmlSaveToFilename(path.c_str(), nullptr, XML_SAVE_FORMAT);
        xmlSaveDoc(save, doc);
        // Closing flushes the output and frees the context; the file is complete only after this.
        xmlSaveClose(save);
    }
    xmlFreeDoc(doc);
    state.counters["bytes"] = static_cast<double>(readFile(path).size());
    std::remove(path.c_str());
}

void writeNodes(xmlTextWriter* writer, const xmlNode* node) {
    for (; node; node = node->next) {
        if (node->type == XML_TEXT_NODE) {
            // The writer escapes the text again, since the parsed tree holds it unescaped.
            xmlTextWriterWriteString(writer, node->content);
            continue;
        }
        // Comments and other kinds of nodes are left out of the output.
        if (node->type != XML_ELEMENT_NODE)
            continue;
        // The order matters: xmlTextWriter takes attributes only while the start tag is still
        // open, and the first text or child element closes it.
        xmlTextWriterStartElement(writer, node->name);
        for (const xmlAttr* a = node->properties; a; a = a->next)
            xmlTextWriterWriteAttribute(writer, a->name, a->children ? a->children->content : nullptr);
        writeNodes(writer, node->children);
        xmlTextWriterEndElement(writer);
    }
}

void RawXmlTextWriter(benchmark::State& state) {
    xmlDoc* doc = parsedTree();
    const std::string path = benchPath("save", "xml");
    for (auto _ : state) {
        xmlTextWriter* writer = xmlNewTextWriterFilename(path.c_str(), 0);
        xmlTextWriterSetIndent(writer, 1);
        xmlTextWriterSetIndentString(writer, reinterpret_cast<const xmlChar*>("  "));
        xmlTextWriterStartDocument(writer, nullptr, nullptr, nullptr);
        writeNodes(writer, xmlDocGetRootElement(doc));
        xmlTextWriterEndDocument(writer);
        // Freeing the writer also closes its output file, so this has to stay inside the loop,
        // before the next iteration opens the same path.
        xmlFreeTextWriter(writer);
    }
    xmlFreeDoc(doc);
    state.counters["bytes"] = static_cast<double>(readFile(path).size());
    std::remove(path.c_str());
}

// One cell of the TXT text: a number where the whole cell reads as one, else text.
struct Cell {
    // Tells which field counts: whole for integer, value for real, characters for text.
    enum Kind { integer, real, text } kind;
    long long whole;
    double value;
    std::string characters;
    // Picks the separator on writing back: a newline if true, a tab if not.
    bool endsLine;
};

bool wholeInteger(std::string_view s, long long& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The second test demands that the whole cell was used: "12" passes, "12.5" stops at the point
    // and "12a" at the letter. An empty cell fails, as does a number too large for long long,
    // which wholeReal then gets to try.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool wholeReal(std::string_view s, double& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The plain reading pass: split into lines and tab-separated cells, each number through from_chars.
std::vector<Cell> readCells(std::string_view text) {
    std::vector<Cell> cells;
    size_t at = 0;
    while (at < text.size()) {
        // For "7", tab, "ab", newline this gives two cells, the first not ending its line and the
        // second ending it. Two separators in a row give an empty text cell, while a newline at
        // the very end adds none.
        size_t end = text.find_first_of("\t\n", at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view s = text.substr(at, end - at);
        // The size is tested first, so text[end] is not read when the last cell has no separator
        // after it.
        Cell c{Cell::text, 0, 0, {}, end == text.size() || text[end] == '\n'};
        // Integers come first because wholeReal would accept them as well.
        if (wholeInteger(s, c.whole))
            c.kind = Cell::integer;
        else if (wholeReal(s, c.value))
            c.kind = Cell::real;
        else
            c.characters.assign(s);
        cells.push_back(std::move(c));
        // Steps over the separator; after a last cell without one this passes the end and the loop
        // stops.
        at = end + 1;
    }
    return cells;
}

void PlainTxtRead(benchmark::State& state) {
    const std::string& path = txtPath();
    for (auto _ : state) {
        // Reading the file is timed here because TxtLoad reads from a file as well.
        std::string text = readFile(path);
        benchmark::DoNotOptimize(readCells(text).size());
    }
}

// The plain writing pass: every cell through to_chars (reals as %g does) into one buffer, then to a file.
void PlainTxtWrite(benchmark::State& state) {
    // Cells are split before the loop, so only formatting and file output are timed.
    const std::vector<Cell> cells = readCells(txtText());
    const std::string path = benchPath("plain");
    for (auto _ : state) {
        std::string out;
        out.reserve(txtText().size());
        char number[64];
        for (const Cell& c : cells) {
            if (c.kind == Cell::integer) {
                // to_chars adds no terminating zero, so the returned end pointer bounds what is
                // appended. The 64 characters suffice: a long long takes at most 20 and a real
                // with six digits fewer still.
                out.append(number, std::to_chars(number, number + sizeof number, c.whole).ptr);
            } else if (c.kind == Cell::real) {
                // Six significant digits without trailing zeros: 0.142857142 becomes 0.142857 and
                // 12.5 stays 12.5.
                out.append(number, std::to_chars(number, number + sizeof number, c.value,
                                                 std::chars_format::general, 6)
                                       .ptr);
            } else {
                out += c.characters;
            }
            out += c.endsLine ? '\n' : '\t';
        }
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(out.data(), 1, out.size(), f);
        std::fclose(f);
    }
    std::remove(path.c_str());
}

// Keeps the least CPU time of each benchmark's runs, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions the library also reports aggregates such as the mean and the
            // standard deviation; a small deviation taken for a time would become the minimum.
            // Failed runs have no usable time.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // function_name is the bare name without suffixes such as the repetition count, so
            // printRatio can look up "XmlSave". try_emplace leaves an existing entry alone, and
            // the minimum is then taken below.
            auto [at, added] = cpu.try_emplace(run.run_name.function_name, run.GetAdjustedCPUTime());
            if (!added)
                at->second = std::min(at->second, run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatio(const char* label, const char* document, const char* library, double goal) const {
        auto d = cpu.find(document);
        auto l = cpu.find(library);
        // Prints nothing if either benchmark was filtered out or failed, and avoids dividing by
        // zero.
        if (d == cpu.end() || l == cpu.end() || l->second <= 0)
            return;
        // Both times must be in the same unit, which is why all benchmarks here use milliseconds.
        // For instance 3.0 ms over 2.0 ms gives 1.50, which just meets a goal of 1.5.
        double ratio = d->second / l->second;
        if (goal > 0)
            std::printf("%-36s %6.2f  (goal %.1f: %s)\n", label, ratio, goal,
                        ratio <= goal ? "met" : "missed");
        else
            std::printf("%-36s %6.2f\n", label, ratio);
    }

    std::map<std::string, double> cpu;
};

} // namespace

// The five repetitions feed RatioReporter, which keeps the fastest; one slow run therefore doesn't
// shift a ratio.
BENCHMARK(XmlSave)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(RawXmlTextWriter)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(RawXmlSave)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(XmlLoad)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(RawXmlParseWalk)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(TxtSave)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(PlainTxtWrite)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(TxtLoad)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(PlainTxtRead)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv) {
    // Takes the library's own flags out of argv; whatever is left is reported as unrecognised and
    // ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCPU time of the documents over the libraries, same bytes:\n");
    // The second and third arguments must equal the benchmark function names, or the line is
    // silently left out. A goal of 0 prints the ratio alone.
    reporter.printRatio("XML save / xmlTextWriter", "XmlSave", "RawXmlTextWriter", 1.5);
    reporter.printRatio("XML save / xmlSave", "XmlSave", "RawXmlSave", 0);
    reporter.printRatio("XML load / libxml2 parse and walk", "XmlLoad", "RawXmlParseWalk", 1.5);
    reporter.printRatio("TXT save / to_chars pass", "TxtSave", "PlainTxtWrite", 3);
    reporter.printRatio("TXT load / from_chars pass", "TxtLoad", "PlainTxtRead", 3);
    // The first call of txtPath writes the file, even if it is this one because no TXT benchmark
    // ran, so nothing is left behind either way.
    std::remove(txtPath().c_str());
    benchmark::Shutdown();
    return 0;
}
