/*
 * Reads the set files into plain instances and turns an instance into a task that has passed its
 * check. The two halves treat errors differently: readSet ends the program through fail, since
 * nothing after a malformed number can be read reliably, while buildTask returns null with a
 * reason, so that the caller can leave out one instance and go on. Instances keep the sizes of the
 * file; the scale is applied only in buildTask, so code that compares results with an instance
 * must multiply by the same scale.
 */
#include "bench/br/BrTasks.h"

#include "engine/model/items/IItem.h"
#include "engine/model/items/ItemType.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <locale>

using namespace ZEFA;
using namespace ZEFA::KBX;

namespace brtasks {

[[noreturn]] void fail(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, text.c_str());
    std::exit(1);
}

std::vector<Instance> readSet(const std::string& folder, int set) {
    const std::string path = folder + "/set_" + std::to_string(set) + ".txt";
    std::ifstream in(path);
    if (!in)
        fail("cannot open " + path);
    // The classic locale keeps number parsing independent of the global locale, whose digit
    // grouping could otherwise change what is read.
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
        // From here on messages name the problem by the number in the file; until that number is
        // read, only the position in the file is known.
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
            // A quantity of zero is accepted, unlike a side of zero.
            if (!(in >> q) || q < 0)
                fail(at + ": bad quantity of box type " + std::to_string(t + 1));
            bt.quantity = static_cast<uint32_t>(q);
            inst.types.push_back(bt);
        }
        out.push_back(inst);
    }
    return out;
}

Ptr<Objective> buildTask(const Instance& inst, uint32_t scale, std::string& problem) {
    Ptr<Objective> o(new Objective);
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
        // Without this test the bottom mask below would stay 0 for such a type.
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
            // Each permitted side sets a pair of bits: side 0 gives 3, side 1 gives 12, side 2
            // gives 48. Flags 1, 0, 1 therefore give 51, and all three give 63.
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

} // namespace brtasks
