#pragma once
// Numeric matrix stored row after row in its vector part; stored as one block "data" of row blocks.

#include "framework/numeric/tVector.h"

#include <limits>

namespace ZEFA {

template <class T, DataType Code = containerElementCode<T>()>
class tMatrix : public tVector<T, Code>, public virtual IStorage {
public:
    using Base = tVector<T, Code>;

    tMatrix() = default;
    // A copy starts with no logger attachment.
    tMatrix(const tMatrix& o)
        : Root(o), Logger(), Base(o), rowCount(o.rowCount), columnCount(o.columnCount) {}
    tMatrix& operator=(const tMatrix& o) {
        Base::operator=(o);
        rowCount = o.rowCount;
        columnCount = o.columnCount;
        return *this;
    }

    static std::string classTypeId() { return "tMatrix<" + storageTypeName(Code) + ">"; }
    std::string typeId() const override { return classTypeId(); }

    uint32_t rows() const { return rowCount; }
    uint32_t columns() const { return columnCount; }
    // The element count becomes rows x columns by the vector's rule (flat order kept). A shape whose
    // element count does not fit 32 bits is refused and changes nothing; a failed allocation leaves
    // an empty 0 x 0 matrix and propagates.
    bool resize(uint32_t rows, uint32_t columns) {
        uint64_t n = uint64_t(rows) * columns;
        if (n > std::numeric_limits<uint32_t>::max())
            return false;
        try {
            this->resizeKeeping(static_cast<uint32_t>(n));
        } catch (...) {
            rowCount = columnCount = 0;
            throw;
        }
        rowCount = rows;
        columnCount = columns;
        return true;
    }
    // First element of row r; no range check.
    T* row(uint32_t r) { return this->data() + size_t(r) * columnCount; }
    const T* row(uint32_t r) const { return this->data() + size_t(r) * columnCount; }
    // No range check.
    T get(uint32_t r, uint32_t c) const { return row(r)[c]; }
    bool set(uint32_t r, uint32_t c, const T& value) {
        if (r >= rowCount || c >= columnCount)
            return false;
        row(r)[c] = value;
        return true;
    }

    // Copies into a target of exactly this class (keeping its count and loggers), else into a new
    // matrix.
    // Hand-written: copies the cells; a matrix stores them as a block.
    Root* clone(CloneMap* map, Root* target) const override {
        tMatrix* copy =
            target && typeid(*target) == typeid(tMatrix) ? ZEFA::fastCast<tMatrix>(target) : nullptr;
        if (copy) {
            copy->resizeKeeping(this->size());
            copy->rowCount = rowCount;
            copy->columnCount = columnCount;
            std::copy_n(this->data(), this->size(), copy->data());
        } else {
            copy = new tMatrix(*this);
        }
        // A matrix copy carries no logger attachment: a new one starts with none, a target keeps its own.
        recordClone(map, this, copy);
        return copy;
    }

    ZEFA_STORAGE_INLINE(tMatrix, IStorage)
    ZEFA_BLOCK2D_CODE(T, Code, data, rows, columns, resize, get, set)
    ZEFA_STORAGE_END

    uint32_t rowCount = 0;
    uint32_t columnCount = 0;
};

using Matrix = tMatrix<double>;
using lMatrix = tMatrix<long double>;
using iMatrix = tMatrix<int32_t, dtLong>;

} // namespace ZEFA
