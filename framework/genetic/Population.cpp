#include "framework/genetic/Population.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace ZEFA::GEN {

// Hand-written: each entry a fresh genome of its own; no logger links.
Root* Population::clone(CloneMap* map, Root* target) const {
    Population* copy = ZEFA::fastCast<Population>(target);
    if (!copy)
        copy = new Population;
    // Taken first: the source may be the target itself. Each entry gets a fresh genome of its own,
    // not one through the map, even where one genome is held in several entries.
    std::list<Ptr<Genom>> entries;
    for (const Ptr<Genom>& g : *this)
        entries.push_back(g ? Ptr<Genom>(cloneAs<Genom>(g.get())) : Ptr<Genom>());
    copy->std::list<Ptr<Genom>>::operator=(std::move(entries));
    // The copy's logger attachment stays its own: none for a new population.
    recordClone(map, this, copy);
    return copy;
}

uint32_t Population::dataCols() const {
    if (empty() || !front())
        return 2;
    return 2 + front()->size();
}

bool Population::resizeData(uint32_t rows, uint32_t columns) {
    resize(rows);
    uint32_t genes = columns >= 2 ? columns - 2 : 0;
    for (Ptr<Genom>& g : *this) {
        if (!g)
            g = new Genom;
        g->Vector::resize(genes);
    }
    return true;
}

const Ptr<Genom>* Population::entryAt(uint32_t row) const {
    if (row >= size())
        return nullptr;
    return &*std::next(begin(), row);
}

void Population::beginRowWalk() const {
    rowIndex.rows.clear();
    rowIndex.rows.reserve(size());
    for (const Ptr<Genom>& g : *this)
        rowIndex.rows.push_back(&g);
}

const Ptr<Genom>* Population::walkEntryAt(uint32_t row) const {
    // An index of another length was not taken for this list: count along it instead.
    if (rowIndex.rows.size() != size())
        return entryAt(row);
    return row < rowIndex.rows.size() ? rowIndex.rows[row] : nullptr;
}

double Population::valueOf(const Ptr<Genom>* entry, uint32_t column) {
    if (!entry || !*entry)
        return 0.0;
    const Genom& g = **entry;
    if (column == 0)
        return g.getQuality();
    if (column == 1)
        return g.qualityCount();
    return column - 2 < g.size() ? g.get(column - 2) : 0.0;
}

bool Population::setValueOf(const Ptr<Genom>* entry, uint32_t column, const double& value) {
    if (!entry || column >= dataCols())
        return false;
    Ptr<Genom>& g = const_cast<Ptr<Genom>&>(*entry);
    if (!g)
        g = new Genom;
    if (column == 0) {
        g->setQuality(value);
    } else if (column == 1) {
        // Counts are whole and non-negative; anything else is clamped into range.
        double t = std::isnan(value) ? 0.0 : std::trunc(value);
        uint32_t count = t <= 0 ? 0
                         : t >= double(std::numeric_limits<uint32_t>::max())
                             ? std::numeric_limits<uint32_t>::max()
                             : static_cast<uint32_t>(t);
        g->setQualityCount(count);
    } else {
        return g->set(column - 2, value);
    }
    return true;
}

double Population::dataAt(uint32_t row, uint32_t column) const {
    return valueOf(entryAt(row), column);
}

bool Population::setDataAt(uint32_t row, uint32_t column, const double& value) {
    return setValueOf(entryAt(row), column, value);
}

double Population::walkDataAt(uint32_t row, uint32_t column) const {
    return valueOf(walkEntryAt(row), column);
}

bool Population::walkSetDataAt(uint32_t row, uint32_t column, const double& value) {
    return setValueOf(walkEntryAt(row), column, value);
}

ZEFA_STORAGE_DEFINE(Population)

} // namespace ZEFA::GEN
