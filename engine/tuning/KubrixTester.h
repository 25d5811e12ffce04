#pragma once
// The packer's genetic tester ("KubrixTester"): random lorry-sized test cases, and a score of one packing
// run from the volume it fills and the time it takes. It has no settings and stores nothing.

#include "framework/genetic/IGenTester.h"
#include "framework/storage/IStorage.h"

namespace ZEFA::KBX {

class KubrixTester : public ZEFA::IStorage, public virtual ZEFA::GEN::IGenTester {
public:
    std::string typeId() const override { return "KubrixTester"; }
    ZEFA::Root* self() override { return this; }

    // A KubrixTest: a vehicle "veh" of drawn sides and drawn items "i00", "i01", ... until their volume
    // reaches the vehicle's. Draws from the thread's generator without seeding it.
    ZEFA::Ptr<ZEFA::GEN::IGenTest> newTest() override;
    // Packs the test's items into its vehicle with the subject, scores the run and puts the items and the
    // vehicle quantity back. A passed deadline scores 0; a test or subject it cannot run scores 0 unpacked.
    // The result file is not written.
    double runTest(const ZEFA::Ptr<ZEFA::GEN::IGenTest>& test,
                   const ZEFA::Ptr<ZEFA::GEN::IGenomable>& genomable, const char* resultFile) override;
    ZEFA::Ptr<ZEFA::GEN::IGenomable> genomable() override { return nullptr; }
    std::string description() override { return std::string(); }

    // (7 v + 3)^4 / log10(t + 10) of the volume quality v and the work time t; 0 for a negative time.
    static double testQuality(double volume, double time);
};

} // namespace ZEFA::KBX
