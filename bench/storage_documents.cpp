// Saving and loading a tree of 10,000 objects with shared references through both storage documents.
#include "framework/documents/TXT.h"
#include "framework/documents/XML.h"
#include "tests/support/StorageTestTypes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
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
            child->weight = order.size() * 0.25;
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

std::string xmlText() {
    std::ostringstream out;
    {
        XML doc(out, "tree", "1.4", "UTF-8");
        doc << sampleTree().root.get();
    }
    return out.str();
}

std::string txtPath() {
    return (std::filesystem::temp_directory_path() / ("quobel_bench_" + std::to_string(getpid()) + ".txt"))
        .string();
}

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
    state.counters["bytes"] = static_cast<double>(bytes);
}

void XmlLoad(benchmark::State& state) {
    const std::string text = xmlText();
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
    const std::string path = txtPath();
    for (auto _ : state) {
        TXT doc(path, std::ios_base::out, "tree", "1.4");
        doc << tree.all.get();
        doc.close();
    }
    std::remove(path.c_str());
}

void TxtLoad(benchmark::State& state) {
    const std::string path = txtPath();
    {
        TXT doc(path, std::ios_base::out, "tree", "1.4");
        doc << sampleTree().all.get();
    }
    for (auto _ : state) {
        Ptr<PartList> read(new PartList);
        TXT doc(path, std::ios_base::in, "", "");
        doc >> read.get();
        doc.close();
        benchmark::DoNotOptimize(read->size());
    }
    std::remove(path.c_str());
}

} // namespace

BENCHMARK(XmlSave)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(TxtSave)->Unit(benchmark::kMillisecond);
BENCHMARK(TxtLoad)->Unit(benchmark::kMillisecond);
