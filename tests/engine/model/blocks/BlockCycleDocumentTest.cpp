// Documents that would close a cycle through a two-item block: both readers refuse the reference back,
// so the blocks read stay a tree whose walks end and which is freed with its last handle.
#include "engine/model/blocks/Block3dM.h"
#include "engine/model/creator/KbxCreator.h"
#include "framework/documents/TXT.h"
#include "framework/object/RootFactory.h"
#include "support/DocumentHelpers.h"
#include "support/ItemFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

void registerCycleTestTypes() {
    static const bool done = [] {
        RootFactory::instance().registerCreator(&createKbxObject);
        return true;
    }();
    (void)done;
}

void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << "\n" << text;
    text.replace(at, from.size(), to);
}

// Every walk over the block ends: its answers come back.
void expectWalksEnd(const Ptr<IItem>& block) {
    ASSERT_TRUE(block);
    EXPECT_GE(block->mass(), 0.0);
    EXPECT_GE(block->fillRatio(), 0.0);
    (void)block->name();
    (void)block->quantity();
}

} // namespace

TEST(BlockCycleDocumentTest, TheXmlReaderRefusesAReferenceBackIntoATwoItemBlock) {
    registerCycleTestTypes();
    Ptr<Item3dImpl> a = plainItem("A", 100, 100, 200);
    Ptr<Item3dImpl> b = plainItem("B", 100, 100, 100);
    Ptr<Block3dM> inner(new Block3dM(b, 0, a, 0));
    Ptr<ItemList> written(new ItemList);
    written->push_back(Ptr<IItem>(new Block3dM(a, 0, inner, 0)));
    std::string text = writeXmlText(written.get());
    // The outer block is 1 and a is 2: the inner block's second part now leads back to the outer block.
    replaceOnce(text, "name=\"item_value2\" ref=\"2\"", "name=\"item_value2\" ref=\"1\"");

    Ptr<ItemList> read(new ItemList);
    EXPECT_EQ(
        readXmlText(text, read.get()),
        (std::vector<std::string>{"E|XML_RefCycle|Reference 1 of \"item_value2\" leads back to an object "
                                  "that is still being read."}));
    ASSERT_EQ(read->size(), 1u);
    auto outer = ptr_cast<Block3dM>(read->itemAt(0));
    ASSERT_TRUE(outer);
    auto readInner = ptr_cast<Block3dM>(outer->item_value2);
    ASSERT_TRUE(readInner);
    EXPECT_TRUE(readInner->item_value1);
    EXPECT_FALSE(readInner->item_value2); // the refused part: the inner block lacks it
    expectWalksEnd(read->itemAt(0));
}

TEST(BlockCycleDocumentTest, TheTxtReaderRefusesARowThatRefersToItself) {
    registerCycleTestTypes();
    Ptr<Item3dImpl> a = plainItem("A", 100, 100, 200);
    Ptr<ItemList> items(new ItemList);
    items->push_back(a);
    Ptr<ItemList> blocks(new ItemList);
    blocks->push_back(Ptr<IItem>(new Block3dM(a, 0, a, 0)));
    TempDir dir;
    const std::string path = dir.file("blocks.txt");
    {
        TXT doc(path, std::ios_base::out, "blocks", "1");
        doc << items.get() << blocks.get();
    }
    std::string text = TempDir::read(path);
    // Row 2, the block, names itself as its second part.
    replaceOnce(text, "\n2\t1\t0\t1\t0\n", "\n2\t1\t0\t2\t0\n");
    TempDir::write(path, text);

    Ptr<ItemList> readItems(new ItemList);
    Ptr<ItemList> readBlocks(new ItemList);
    Ptr<RecordingLogger> log(new RecordingLogger);
    {
        TXT doc(path, std::ios_base::in, "", "");
        doc.logger = log;
        doc >> readItems.get() >> readBlocks.get();
    }
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{
                  "E|TXT_RefCycle|Reference 2 leads back to an object that is still being read."}));
    ASSERT_EQ(readBlocks->size(), 1u);
    auto block = ptr_cast<Block3dM>(readBlocks->itemAt(0));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->item_value1.get(),
              static_cast<IItem3d*>(ptr_cast<Item3dImpl>(readItems->itemAt(0)).get()));
    EXPECT_FALSE(block->item_value2);
    expectWalksEnd(readBlocks->itemAt(0));
}
