// The shipped read-only files beside the built program: the default part files that the start-up loads.
#include "MainFormFixture.h"

#include "engine/task/StorageText.h"

namespace mainform {
namespace {

// The folder the build copied the data tree into (the program's own).
const std::string programDir = QUOBEL_PROGRAM_DIR;

std::string algText(const ZEFA::Ptr<ZEFA::KBX::IKubrix>& alg) {
    auto* storage = dynamic_cast<ZEFA::IStorage*>(alg.get());
    return storage ? ZEFA::KBX::objectToXmlText(storage, "alg", "") : std::string();
}

class ShippedDataTest : public MainFormTest {
protected:
    TMainForm& makeInProgramFolder() {
        form = std::make_unique<TMainForm>(programDir);
        form->FormCreate();
        form->timerInitTimer();
        return *form;
    }
};

TEST_F(ShippedDataTest, NewTaskTakesTheShippedAlgorithm) {
    ASSERT_TRUE(std::filesystem::is_regular_file(programDir + "/def_alg.xml"));
    TMainForm& f = makeInProgramFolder();
    ASSERT_TRUE(f.objective->defaultAlg());

    ZEFA::Ptr<ZEFA::KBX::Objective> builtIn(new ZEFA::KBX::Objective);
    builtIn->newTask();
    ZEFA::Ptr<ZEFA::KBX::Objective> shipped(new ZEFA::KBX::Objective);
    shipped->loadDefaults(programDir.c_str(), 1);
    shipped->newTask();

    const std::string started = algText(f.objective->alg);
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started, algText(shipped->alg));
    // The tuned genome, not the built-in one.
    EXPECT_NE(started, algText(builtIn->alg));
}

} // namespace
} // namespace mainform
