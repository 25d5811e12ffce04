// Saving and loading a tree of 10,000 objects with shared references through both storage documents,
// beside what the libraries themselves cost for the same bytes: libxml2's parse and walk, its serialisers
// (xmlTextWriter and xmlSaveToBuffer) and a plain to_chars/from_chars pass over the TXT text. The ratios
// of the documents to these are printed after the run.
#include "framework/documents/TXT.h"
#include "framework/documents/XML.h"
#include "tests/support/StorageTestTypes.h"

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
using testsupport::Part;
using testsupport::PartList;

namespace {

constexpr int treeSize = 10000;
constexpr int branching = 10;

// A tree in which every part refers to its previous sibling (shared: the sibling is also in its parent's
// list), and a flat list of all parts in creation order.
struct Tree {
    Ptr<Part> root;
    Ptr<PartList> all;
};

Tree buildTree() {
    testsupport::registerStorageTestTypes();
    Tree tree;
    tree.all = Ptr<PartList>(new PartList);
    tree.root = Ptr<Part>(new Part);
    tree.root->name = "root";
    tree.all->push_back(tree.root);
    std::vector<Part*> order{tree.root.get()};
    for (size_t parent = 0; static_cast<int>(order.size()) < treeSize; ++parent) {
        Part* p = order[parent];
        for (int c = 0; c < branching && static_cast<int>(order.size()) < treeSize; ++c) {
            Ptr<Part> child(new Part);
            child->name = "part " + std::to_string(order.size());
            child->weight = order.size() * 0.25 + 1.0 / 3;
            child->count = static_cast<int32_t>(order.size());
            if (!p->parts.empty())
                child->partner = p->parts.back();
            p->parts.push_back(child);
            tree.all->push_back(child);
            order.push_back(child.get());
        }
    }
    return tree;
}

const Tree& sampleTree() {
    static Tree tree = buildTree();
    return tree;
}

const std::string& xmlText() {
    static const std::string text = [] {
        std::ostringstream out;
        {
            XML doc(out, "tree", "1.4", "UTF-8");
            doc << sampleTree().root.get();
        }
        return out.str();
    }();
    return text;
}

std::string benchPath(const char* name) {
    return (std::filesystem::temp_directory_path() /
            ("quobel_bench_" + std::to_string(getpid()) + "_" + name + ".txt"))
        .string();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string& txtPath() {
    static const std::string path = [] {
        std::string p = benchPath("load");
        TXT doc(p, std::ios_base::out, "tree", "1.4");
        doc << sampleTree().all.get();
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
    const Tree& tree = sampleTree();
    size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        {
            XML doc(out, "tree", "1.4", "UTF-8");
            doc << tree.root.get();
        }
        bytes = out.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    if (bytes != xmlText().size())
        state.SkipWithError("the document wrote other bytes");
    state.counters["bytes"] = static_cast<double>(bytes);
}

void XmlLoad(benchmark::State& state) {
    const std::string& text = xmlText();
    for (auto _ : state) {
        std::istringstream in(text);
        Ptr<Part> read(new Part);
        XML doc(in, "UTF-8");
        doc >> read.get();
        doc.close();
        benchmark::DoNotOptimize(read->parts.size());
    }
}

void TxtSave(benchmark::State& state) {
    const Tree& tree = sampleTree();
    const std::string path = benchPath("save");
    for (auto _ : state) {
        TXT doc(path, std::ios_base::out, "tree", "1.4");
        doc << tree.all.get();
        doc.close();
    }
    if (readFile(path) != txtText())
        state.SkipWithError("the document wrote other bytes");
    std::remove(path.c_str());
}

void TxtLoad(benchmark::State& state) {
    const std::string& path = txtPath();
    for (auto _ : state) {
        Ptr<PartList> read(new PartList);
        TXT doc(path, std::ios_base::in, "", "");
        doc >> read.get();
        doc.close();
        benchmark::DoNotOptimize(read->size());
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
        xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "", nullptr, 0);
        benchmark::DoNotOptimize(walkNodes(xmlDocGetRootElement(doc)));
        xmlFreeDoc(doc);
    }
}

// The document's tree without the blanks of its layout, which both serialisers put back.
xmlDoc* parsedTree() {
    const std::string& text = xmlText();
    return xmlReadMemory(text.data(), static_cast<int>(text.size()), "", nullptr, XML_PARSE_NOBLANKS);
}

void RawXmlSaveToBuffer(benchmark::State& state) {
    xmlDoc* doc = parsedTree();
    size_t bytes = 0;
    for (auto _ : state) {
        xmlBuffer* buffer = xmlBufferCreate();
        xmlSaveCtxt* save = xmlSaveToBuffer(buffer, nullptr, XML_SAVE_FORMAT);
        xmlSaveDoc(save, doc);
        xmlSaveClose(save);
        bytes = static_cast<size_t>(xmlBufferLength(buffer));
        xmlBufferFree(buffer);
    }
    xmlFreeDoc(doc);
    state.counters["bytes"] = static_cast<double>(bytes);
}

void writeNodes(xmlTextWriter* writer, const xmlNode* node) {
    for (; node; node = node->next) {
        if (node->type == XML_TEXT_NODE) {
            xmlTextWriterWriteString(writer, node->content);
            continue;
        }
        if (node->type != XML_ELEMENT_NODE)
            continue;
        xmlTextWriterStartElement(writer, node->name);
        for (const xmlAttr* a = node->properties; a; a = a->next)
            xmlTextWriterWriteAttribute(writer, a->name, a->children ? a->children->content : nullptr);
        writeNodes(writer, node->children);
        xmlTextWriterEndElement(writer);
    }
}

void RawXmlTextWriter(benchmark::State& state) {
    xmlDoc* doc = parsedTree();
    size_t bytes = 0;
    for (auto _ : state) {
        xmlBuffer* buffer = xmlBufferCreate();
        xmlTextWriter* writer = xmlNewTextWriterMemory(buffer, 0);
        xmlTextWriterSetIndent(writer, 1);
        xmlTextWriterStartDocument(writer, nullptr, nullptr, nullptr);
        writeNodes(writer, xmlDocGetRootElement(doc));
        xmlTextWriterEndDocument(writer);
        xmlFreeTextWriter(writer);
        bytes = static_cast<size_t>(xmlBufferLength(buffer));
        xmlBufferFree(buffer);
    }
    xmlFreeDoc(doc);
    state.counters["bytes"] = static_cast<double>(bytes);
}

// One cell of the TXT text: a number where the whole cell reads as one, else text.
struct Cell {
    enum Kind { integer, real, text } kind;
    long long whole;
    double value;
    std::string characters;
    bool endsLine;
};

bool wholeInteger(std::string_view s, long long& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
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
        size_t end = text.find_first_of("\t\n", at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view s = text.substr(at, end - at);
        Cell c{Cell::text, 0, 0, {}, end == text.size() || text[end] == '\n'};
        if (wholeInteger(s, c.whole))
            c.kind = Cell::integer;
        else if (wholeReal(s, c.value))
            c.kind = Cell::real;
        else
            c.characters.assign(s);
        cells.push_back(std::move(c));
        at = end + 1;
    }
    return cells;
}

void PlainTxtRead(benchmark::State& state) {
    const std::string& path = txtPath();
    for (auto _ : state) {
        std::string text = readFile(path);
        benchmark::DoNotOptimize(readCells(text).size());
    }
}

// The plain writing pass: every cell through to_chars (reals as %g does) into one buffer, then to a file.
void PlainTxtWrite(benchmark::State& state) {
    const std::vector<Cell> cells = readCells(txtText());
    const std::string path = benchPath("plain");
    for (auto _ : state) {
        std::string out;
        out.reserve(txtText().size());
        char number[64];
        for (const Cell& c : cells) {
            if (c.kind == Cell::integer) {
                out.append(number, std::to_chars(number, number + sizeof number, c.whole).ptr);
            } else if (c.kind == Cell::real) {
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

// Keeps the CPU time of every benchmark run, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                cpu[run.run_name.function_name] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatio(const char* label, const char* document, const char* library, double goal) const {
        auto d = cpu.find(document);
        auto l = cpu.find(library);
        if (d == cpu.end() || l == cpu.end() || l->second <= 0)
            return;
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

BENCHMARK(XmlSave)->Unit(benchmark::kMillisecond);
BENCHMARK(RawXmlTextWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(RawXmlSaveToBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(RawXmlParseWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(TxtSave)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainTxtWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(TxtLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainTxtRead)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCPU time of the documents over the libraries, same bytes:\n");
    reporter.printRatio("XML save / xmlTextWriter", "XmlSave", "RawXmlTextWriter", 1.5);
    reporter.printRatio("XML save / xmlSaveToBuffer", "XmlSave", "RawXmlSaveToBuffer", 0);
    reporter.printRatio("XML load / libxml2 parse and walk", "XmlLoad", "RawXmlParseWalk", 1.5);
    reporter.printRatio("TXT save / to_chars pass", "TxtSave", "PlainTxtWrite", 3);
    reporter.printRatio("TXT load / from_chars pass", "TxtLoad", "PlainTxtRead", 3);
    std::remove(txtPath().c_str());
    benchmark::Shutdown();
    return 0;
}
