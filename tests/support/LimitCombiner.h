/*
 * Stores each limit in a public field and hands it back unchanged, so a test can read what a
 * caller set. No limit is checked or applied: the combining methods return null whatever the
 * fields hold. Each limit setter goes through one private helper that writes the field and returns
 * the combiner, so calls can be chained.
 */
#pragma once
// A block combiner that only keeps its limits, for tests of what vehicles do to them.

#include "engine/model/interfaces/IBlockCombiner.h"
#include "engine/model/items/ItemList.h"

namespace testsupport {

class LimitCombiner : public ZEFA::KBX::IBlockCombiner {
public:
    using IBlockCombiner = ZEFA::KBX::IBlockCombiner;

    int32_t maxQuantity() const override { return quantity; }
    IBlockCombiner& setMaxQuantity(const int32_t& n) override { return set(quantity, n); }
    uint32_t maxEnumeration() const override { return enumeration; }
    IBlockCombiner& setMaxEnumeration(const uint32_t& n) override { return set(enumeration, n); }
    uint32_t maxLongSide() const override { return longSide; }
    IBlockCombiner& setMaxLongSide(const uint32_t& s) override { return set(longSide, s); }
    uint32_t maxMiddleSide() const override { return middleSide; }
    IBlockCombiner& setMaxMiddleSide(const uint32_t& s) override { return set(middleSide, s); }
    uint32_t minLongSide() const override { return minLong; }
    IBlockCombiner& setMinLongSide(const uint32_t& s) override { return set(minLong, s); }
    double maxMass() const override { return mass; }
    IBlockCombiner& setMaxMass(const double& m) override { return set(mass, m); }
    double minMass() const override { return lightest; }
    IBlockCombiner& setMinMass(const double& m) override { return set(lightest, m); }
    // Clears the three side limits and both masses but keeps quantity and enumeration: after
    // setMaxQuantity(5) and setMaxLongSide(1200), a reset leaves 5 and 0.
    void resetLimits() override { longSide = middleSide = minLong = 0, mass = lightest = 0.0; }
    void setContext(ZEFA::KBX::IKubrix*) override {}
    ZEFA::Ptr<ZEFA::KBX::ItemList> combineItem(const ZEFA::Ptr<ZEFA::KBX::IItem>&, ItemPosition, ItemPosition,
                                               const uint32_t&) override {
        return nullptr;
    }
    ZEFA::Ptr<ZEFA::KBX::ItemList> combine(const ZEFA::Ptr<ZEFA::KBX::ItemList>&) override { return nullptr; }
    // Goes through the virtual combine, so a subclass that overrides combine changes this answer
    // too.
    ZEFA::Ptr<ZEFA::KBX::ItemList> translate(const ZEFA::Ptr<ZEFA::KBX::ItemList>& list) override {
        return combine(list);
    }

    int32_t quantity = 0;
    uint32_t enumeration = 0, longSide = 0, middleSide = 0, minLong = 0;
    double mass = 0.0, lightest = 0.0;

private:
    // T is deduced from both arguments, so a field must have exactly the type of its setter's
    // value; an int32_t field with a uint32_t value would not compile.
    template <class T> IBlockCombiner& set(T& field, const T& value) {
        field = value;
        return *this;
    }
};

} // namespace testsupport
