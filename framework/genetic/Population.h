#pragma once
// The ordered list of genomes that the optimiser evolves; stored as one row per entry of quality,
// result count and genes.

#include "framework/genetic/Genom.h"
#include "framework/numeric/StorageDataImplBlock.h"

#include <list>
#include <vector>

namespace ZEFA::GEN {

class Population : public std::list<Ptr<Genom>>, public virtual IStorage {
public:
    std::string typeId() const override { return "Population"; }
    // A copy gives every entry a fresh genome of its own; empty entries stay empty.
    Root* clone(CloneMap* map, Root* target) const override;

    // Accessors of the stored block: rows are entries, columns quality, count and genes.
    uint32_t dataRows() const { return static_cast<uint32_t>(size()); }
    uint32_t dataCols() const;
    // Resizes the list (new entries get default genomes) and every genome to columns - 2 genes.
    bool resizeData(uint32_t rows, uint32_t columns);
    double dataAt(uint32_t row, uint32_t column) const;
    bool setDataAt(uint32_t row, uint32_t column, const double& value);

    // Indexes the entries when a storage walk over the rows begins, so the walk finds each row at once
    // rather than counting along the list for every value.
    void beginRowWalk() const;

    ZEFA_STORAGE(Population, IStorage)
    ZEFA_BLOCK2D(double, data, dataRows, dataCols, resizeData, walkDataAt, walkSetDataAt)
    ZEFA_STORAGE_END

private:
    const Ptr<Genom>* entryAt(uint32_t row) const;
    // The storage walk's accessors: rows through the index taken when the walk began.
    const Ptr<Genom>* walkEntryAt(uint32_t row) const;
    double walkDataAt(uint32_t row, uint32_t column) const;
    bool walkSetDataAt(uint32_t row, uint32_t column, const double& value);
    static double valueOf(const Ptr<Genom>* entry, uint32_t column);
    bool setValueOf(const Ptr<Genom>* entry, uint32_t column, const double& value);

    // Entries by row, valid from `beginRowWalk` to the end of that walk; never copied with the list.
    // Like the list itself, one population is walked by one thread at a time.
    struct RowIndex {
        RowIndex() = default;
        RowIndex(const RowIndex&) {}
        RowIndex& operator=(const RowIndex&) { return *this; }
        std::vector<const Ptr<Genom>*> rows;
    };
    mutable RowIndex rowIndex;
};

} // namespace ZEFA::GEN
