// Truncated and corrupted documents must be read without a crash, a hang or a leak.
#include "framework/documents/TXT.h"
#include "framework/documents/XML.h"
#include "support/DocumentHelpers.h"
#include "support/StorageTestTypes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ZEFA;
using namespace testsupport;

namespace {

// A small deterministic generator for the mutations.
class Mutator {
public:
    explicit Mutator(uint32_t seed) : state_(seed) {}
    // A linear congruential step; unsigned overflow wraps by definition. The low bits of such a
    // state repeat after short periods, so 8 of them are dropped. The result lies in 0 to bound -
    // 1, and bound must not be 0 because it is the divisor. One seed gives the same sequence on
    // each run, so a failure can be repeated.
    uint32_t next(uint32_t bound) {
        state_ = state_ * 1103515245u + 12345u;
        return (state_ >> 8) % bound;
    }
    std::string mutate(const std::string& text) {
        std::string t = text;
        // Cases 3 and 4 share one branch, which makes number changes twice as likely as each other
        // kind.
        switch (next(6)) {
        case 0: // overwrite a few bytes
            for (uint32_t i = 0, n = 1 + next(4); i < n && !t.empty(); ++i)
                t[next(static_cast<uint32_t>(t.size()))] = alphabet[next(sizeof alphabet - 1)];
            break;
        case 1: { // cut out a piece
            if (t.empty())
                break;
            uint32_t at = next(static_cast<uint32_t>(t.size()));
            t.erase(at, 1 + next(40));
            break;
        }
        case 2: { // repeat a piece
            if (t.empty())
                break;
            uint32_t at = next(static_cast<uint32_t>(t.size()));
            t.insert(at, t.substr(at, 1 + next(120)));
            break;
        }
        case 3: // replace a number with an awkward one
        case 4: {
            // The search starts at a random place and takes the next whole run of digits. A run
            // that reaches the end of the text has no end position, so the replacement then covers
            // the rest.
            size_t at = t.find_first_of("0123456789", next(static_cast<uint32_t>(t.size())));
            if (at == std::string::npos)
                break;
            size_t end = t.find_first_not_of("0123456789", at);
            t.replace(at, end == std::string::npos ? std::string::npos : end - at,
                      numbers[next(std::size(numbers))]);
            break;
        }
        default: { // replace a name with another known one
            const char* from = names[next(std::size(names))];
            // The name is looked for from a random place on. If it does not occur there, the text
            // stays as it is.
            size_t at = t.find(from, next(static_cast<uint32_t>(t.size())));
            if (at != std::string::npos)
                t.replace(at, std::strlen(from), names[next(std::size(names))]);
            break;
        }
        }
        return t;
    }

private:
    static constexpr char alphabet[] = "<>/\"'=&;# \t\n0x1-9aZ\xD0\xFF\x98[]";
    static constexpr const char* numbers[] = {"0",   "-1", "4294967295", "2147483648", "1000001",
                                              "999", "",   "abc",        "0x",         "3"};
    static constexpr const char* names[] = {"Part", "Widget", "PartList",   "Values",  "RootRef", "Block",
                                            "Long", "String", "StorageVal", "Unknown", "storage", "element",
                                            "ref",  "val",    "size",       "etype",   "null",    "block"};
    uint32_t state_;
};

// Builds parts that refer to each other in circles, a and b as partners and w back to top, with a
// null in both lists. Such circles keep the reference counts above zero when the handles go, so
// disposeAll is needed, and it must come after the text has been written.
std::string sampleXml() {
    Ptr<Part> top(new Part);
    Ptr<Part> a(new Part), b(new Part);
    Ptr<Widget> w(new Widget);
    a->name = "\xCF\xF0\xE8";
    a->partner = b;
    b->partner = a;
    w->partner = top;
    w->dims = {1, 2, 3};
    b->parts.assign({w, nullptr, a});
    top->partner = a;
    top->parts.assign({b, w, nullptr});
    std::string text = writeXmlText(top.get());
    Part::disposeAll();
    return text;
}

// An empty row and an empty string stand between filled ones, where a reader could lose its place.
std::string sampleValuesXml() {
    Ptr<Values> v(new Values);
    v->grid = {{1, 2, 3}, {}, {4}};
    v->tags = {"x", "", "z"};
    v->ids = {1, 2};
    v->text = "text";
    return writeXmlText(v.get(), "windows-1251");
}

// Reads the text as every kind of top object, by stream and from memory.
void readAll(const std::string& text) {
    Ptr<Part> part(new Part);
    readXmlText(text, part.get());
    Ptr<Values> values(new Values);
    readXmlText(text, values.get());
    // Declared before the inner block, so that it outlives the document that is given its address.
    std::vector<char> buffer(text.begin(), text.end());
    Ptr<PartList> list(new PartList);
    {
        XML doc(buffer.data(), static_cast<int32_t>(buffer.size()), IOF::Mode::reading, "", "");
        doc.logger = Ptr<ILogger>(new RecordingLogger);
        doc >> list.get();
        // A sample holds one top object, so this second read has to cope with finding nothing
        // more, or with whatever the damage left behind.
        doc >> list.get();
    }
    // What was read can be written again.
    writeXmlText(part.get());
    writeXmlText(list.get());
}

} // namespace

TEST(DocumentFuzzTest, TruncatedAndCorruptedXmlDocuments) {
    registerStorageTestTypes();
    const std::string samples[] = {sampleXml(), sampleValuesXml()};
    for (const std::string& sample : samples) {
        // Starts with the empty text and then cuts every 13 bytes.
        for (size_t cut = 0; cut < sample.size(); cut += 13)
            readAll(sample.substr(0, cut));
        Mutator m(static_cast<uint32_t>(sample.size()));
        for (int i = 0; i < 600; ++i) {
            std::string text = sample;
            for (uint32_t k = 0, n = 1 + m.next(3); k < n; ++k)
                text = m.mutate(text);
            readAll(text);
        }
        // Damaged references can join parts in circles, so they are disposed of before the count
        // is compared with 0.
        Part::disposeAll();
        EXPECT_EQ(Part::alive(), 0u);
    }
}

TEST(DocumentFuzzTest, TruncatedAndCorruptedTxtDocuments) {
    registerStorageTestTypes();
    TempDir dir;
    std::string path = dir.file("f.txt");
    Ptr<PartList> list(new PartList);
    for (int i = 0; i < 4; ++i) {
        Ptr<Part> p(new Part);
        p->name = "p" + std::to_string(i);
        if (!list->empty())
            p->partner = list->back();
        list->push_back(p);
    }
    Ptr<ValuesList> values(new ValuesList);
    Ptr<Values> v(new Values);
    v->when = DateTime(1234567890);
    values->push_back(v);
    {
        TXT doc(path, std::ios_base::out, "f", "1");
        doc << list.get() << values.get();
    }
    const std::string sample = TempDir::read(path);
    // Releases the written parts, so that parts still counted at the end could only come from
    // reading.
    list = nullptr;

    auto readBack = [&](const std::string& content) {
        TempDir::write(path, content);
        TXT doc(path, std::ios_base::in, "", "");
        doc.logger = Ptr<ILogger>(new RecordingLogger);
        Ptr<PartList> parts(new PartList);
        Ptr<ValuesList> rows(new ValuesList);
        // The undamaged file holds two lists, so the third read goes past the last of them.
        doc >> parts.get() >> rows.get() >> parts.get();
    };
    for (size_t cut = 0; cut < sample.size(); cut += 3)
        readBack(sample.substr(0, cut));
    Mutator m(7);
    for (int i = 0; i < 600; ++i) {
        std::string text = sample;
        for (uint32_t k = 0, n = 1 + m.next(3); k < n; ++k)
            text = m.mutate(text);
        readBack(text);
    }
    Part::disposeAll();
    EXPECT_EQ(Part::alive(), 0u);
}
