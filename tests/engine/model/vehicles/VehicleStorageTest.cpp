/*
 * Checks how vehicles, records, categories and lists are stored: as a chain of named, typed
 * attributes that is written to XML text, read back and compared. Helpers turn a chain into lines
 * of text or edit a document before it is read, so that tests can try other block sizes, type
 * names and references. The stored values are the raw members, except that the texts are those
 * answered for the current language. Reading makes objects by type name through creators, which
 * the fixture registers before its first test runs.
 */
#include "engine/model/creator/KbxCreator.h"
#include "engine/model/items/ItemType.h"
#include "engine/model/vehicles/VehTrailer.h"
#include "engine/model/vehicles/VehicleInfo.h"
#include "engine/model/vehicles/VehicleList.h"
#include "framework/object/RootFactory.h"
#include "support/ChainText.h"
#include "support/DocumentHelpers.h"
#include "support/ModelCreators.h"

#include <gtest/gtest.h>

using namespace ZEFA;
using namespace ZEFA::KBX;
using namespace testsupport;

namespace {

// "name=value" for each attribute of the chain; blocks as their count.
std::vector<std::string> attributeValues(IStorage& object) {
    std::vector<std::string> out;
    for (Ptr<StorageData> n = object.storageData(); n; n = n->next()) {
        std::string value;
        switch (n->typeCode()) {
        case dtULong:
        case dtBlock:
            // For a block, getULong() answers the number of elements, so size_value reads as 3.
            value = std::to_string(n->getULong());
            break;
        case dtLong:
            value = std::to_string(n->getLong());
            break;
        case dtUShort:
            value = std::to_string(n->getUShort());
            break;
        case dtReal:
            value = std::to_string(n->getReal());
            break;
        case dtString:
            value = n->getString();
            break;
        case dtRootRef:
            value = n->getRootRef() ? "object" : "null";
            break;
        default:
            value = "?";
        }
        out.push_back(n->name() + "=" + value);
    }
    return out;
}

// Cuts an entry at its first colon or equals sign, so "door_w:ULong" from chainText and "door_w=0"
// from attributeValues both become "door_w" and can be compared.
std::vector<std::string> attributeNames(const std::vector<std::string>& chain) {
    std::vector<std::string> out;
    for (const std::string& entry : chain)
        out.push_back(entry.substr(0, entry.find_first_of(":=")));
    return out;
}

// Replaces the first occurrence. If from is missing, the test is marked as failed but the text
// comes back unchanged, since the ASSERT macros cannot be used in a function that returns a value.
std::string editedText(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Counts the lines that start with prefix: rfind with position 0 can match at the start and
// nowhere else, and the comparison adds 1 or 0.
size_t logLines(const std::vector<std::string>& log, const std::string& prefix) {
    size_t n = 0;
    for (const std::string& line : log)
        n += line.rfind(prefix, 0) == 0;
    return n;
}

// Registration runs once, before the suite's first test; reading documents and RootFactory need
// the creators to make objects by name.
class VehicleStorageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::registerCreators(); }
};

// The expected chains are compared as vectors, so the order counts as much as the names and types.
const std::vector<std::string> plainVehicleChain = {"db_id:ULong", "name_value:String", "tonnage_value:Real",
                                                    "quantity_value:ULong", "size_value:Block"};
const std::vector<std::string> infoPartChain = {"info_value:String", "brand_value:String",
                                                "pict_value:String", "image_value:String"};
const std::vector<std::string> axlePartChain = {"front_axle_pos:Long", "front_axle_ton:Real",
                                                "front_axle_mas:Real", "back_axle_pos:Long",
                                                "back_axle_ton:Real",  "back_axle_mas:Real"};
const std::vector<std::string> doorPartChain = {"door_w:ULong", "door_h:ULong", "door_p:ULong"};

// Joins the parts in the order given; the calls below run from the most derived class to the plain
// vehicle.
std::vector<std::string> chainOf(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(VehicleStorageTest, ChainsOfEveryKind) {
    EXPECT_EQ(chainText(*Ptr<Vehicle>(new Vehicle)), plainVehicleChain);
    EXPECT_EQ(chainText(*Ptr<FreightCar>(new FreightCar)), chainOf({doorPartChain, plainVehicleChain}));
    EXPECT_EQ(chainText(*Ptr<VehContainer>(new VehContainer)), chainOf({infoPartChain, plainVehicleChain}));
    const auto lorry = chainOf({axlePartChain, infoPartChain, plainVehicleChain});
    EXPECT_EQ(chainText(*Ptr<VehLorry>(new VehLorry)), lorry);
    // The trailer adds no attribute to the lorry's, so the chain alone cannot tell the two apart.
    EXPECT_EQ(chainText(*Ptr<VehTrailer>(new VehTrailer)), lorry);
    const auto semi = chainText(*Ptr<VehSemiTrailer>(new VehSemiTrailer));
    EXPECT_EQ(semi, chainOf({{"anchor_pos:Long"}, lorry}));
    // One anchor, six axle values, four texts and five plain attributes.
    EXPECT_EQ(semi.size(), 16u);
    EXPECT_EQ(chainText(*Ptr<VehFreightCar>(new VehFreightCar)),
              chainOf({{"roof_size:ULong"}, infoPartChain, doorPartChain, plainVehicleChain}));
    EXPECT_EQ(chainText(*Ptr<VehicleCategory>(new VehicleCategory)),
              (std::vector<std::string>{"name_value:String", "descr_value:String", "kind_value:UShort"}));
    EXPECT_EQ(chainText(*Ptr<VehicleInfo>(new VehicleInfo)),
              (std::vector<std::string>{"vehicle_value:RootRef", "category_value:RootRef",
                                        "descr_value:String", "brand_value:String", "image_value:String",
                                        "image_value_big:String", "param_list:Block"}));
    EXPECT_EQ(chainText(*Ptr<VehicleList>(new VehicleList)), std::vector<std::string>{"vehicle_list:Block"});

    // The writable walk visits the same attributes.
    const Ptr<VehSemiTrailer> semiTrailer(new VehSemiTrailer);
    EXPECT_EQ(attributeNames(attributeValues(*semiTrailer)), attributeNames(semi));
    // A record's chain holds none of its vehicle's attributes.
    const Ptr<VehicleInfo> record(new VehicleInfo);
    record->category_value = new VehicleCategory;
    EXPECT_FALSE(record->findStorageData("name_value"));
    EXPECT_TRUE(record->category_value->findStorageData("name_value"));
}

TEST_F(VehicleStorageTest, StartingValuesAreStoredRaw) {
    const Ptr<VehLorry> lorry(new VehLorry);
    // Tonnages start at -1, which is no limit. The quantity starts at 0, so a list treats a new
    // vehicle as unavailable until one is set.
    EXPECT_EQ(attributeValues(*lorry),
              (std::vector<std::string>{
                  "front_axle_pos=0", "front_axle_ton=-1.000000", "front_axle_mas=0.000000",
                  "back_axle_pos=0", "back_axle_ton=-1.000000", "back_axle_mas=0.000000",
                  "info_value=", "brand_value=", "pict_value=", "image_value=", "db_id=0",
                  "name_value=", "tonnage_value=-1.000000", "quantity_value=0", "size_value=3"}));
    // The door members as set, not the effective door; the semi-trailer's stored front axle.
    const Ptr<VehFreightCar> car(new VehFreightCar);
    car->setSize(1, 2800);
    // Index 5 follows roof_size and the four texts. With 0 stored, doorWidth() answers the
    // vehicle's width.
    EXPECT_EQ(attributeValues(*car)[5], "door_w=0");
    EXPECT_EQ(car->doorWidth(), 2800u);
    const Ptr<VehSemiTrailer> semi(new VehSemiTrailer);
    semi->setAnchorPos(1500);
    EXPECT_EQ(attributeValues(*semi)[0], "anchor_pos=1500");
    EXPECT_EQ(attributeValues(*semi)[1], "front_axle_pos=-1");

    // Another value type than the attribute's own is refused.
    Ptr<StorageData> ton = lorry->findStorageData("front_axle_ton");
    // The variable holds 7 beforehand to show that a refused read leaves it untouched.
    int32_t wrong = 7;
    EXPECT_FALSE(ton->readLong(wrong));
    EXPECT_EQ(wrong, 7);
    EXPECT_FALSE(lorry->findStorageData("roof_size"));
    EXPECT_TRUE(lorry->findStorageData("size_value"));
}

TEST_F(VehicleStorageTest, KindsTravelThroughDocuments) {
    const Ptr<VehSemiTrailer> semi(new VehSemiTrailer);
    semi->setAnchorPos(1500);
    semi->setSize(0, 13600);
    semi->setQuantity(UINT32_MAX);
    semi->setBackAxleTon(0.0);
    const Ptr<VehSemiTrailer> back(new VehSemiTrailer);
    // 5 is neither the stored value nor the starting one, so the -1 found later must have come
    // from the document.
    back->front_axle_pos = 5;
    EXPECT_TRUE(readXmlText(writeXmlText(semi.get()), back.get()).empty());
    EXPECT_EQ(back->front_axle_pos, -1);
    EXPECT_EQ(back->anchorPos(), 1500);
    EXPECT_EQ(back->frontAxlePos(), 1500);
    EXPECT_EQ(back->quantity(), UINT32_MAX);
    // 0.0 must come back as a limit, distinct from the -1 that means none.
    EXPECT_EQ(back->backAxleTon(), 0.0);
    EXPECT_EQ(back->size(0), 13600u);

    // The stored name is the base field: a name set afterwards is not written, and a vehicle read
    // back shows no name until one is set.
    const Ptr<VehContainer> named(new VehContainer);
    named->name_value = "old";
    named->setName("new");
    const std::string text = writeXmlText(named.get());
    EXPECT_NE(text.find(">old<"), std::string::npos);
    EXPECT_EQ(text.find(">new<"), std::string::npos);
    const Ptr<VehContainer> read(new VehContainer);
    EXPECT_TRUE(readXmlText(text, read.get()).empty());
    EXPECT_EQ(read->name_value, "old");
    EXPECT_EQ(read->name(), "");
    EXPECT_TRUE(read->names().empty());

    // The texts of the current language (or their fallback) land under the reader's language.
    const Ptr<VehContainer> texts(new VehContainer);
    // Stored under the empty language; with "ru" current it is the text answered and written. The
    // reader files it under its own "ru", where it is no longer a fallback.
    texts->setInfo("fallback");
    texts->setLanguage("ru");
    texts->setBrand("brand");
    const Ptr<VehContainer> reader(new VehContainer);
    reader->setLanguage("ru");
    EXPECT_TRUE(readXmlText(writeXmlText(texts.get()), reader.get()).empty());
    EXPECT_EQ(reader->infos(), (LanguageTexts{{"ru", "fallback"}}));
    EXPECT_EQ(reader->brands(), (LanguageTexts{{"ru", "brand"}}));
}

TEST_F(VehicleStorageTest, SizesAreOneBlockOfThree) {
    const Ptr<Vehicle> v(new Vehicle("v", 100, 200, 300, 1, -1.0));
    const std::string text = writeXmlText(v.get());
    // This must match the written text down to the indentation; the ASSERT below stops the test
    // before the edits if it does not.
    const std::string three =
        "size=\"3\" etype=\"ULong\">\n    <element>100</element>\n    <element>200</element>\n"
        "    <element>300</element>";
    ASSERT_NE(text.find(three), std::string::npos) << text;
    const std::string two = editedText(text, three,
                                       "size=\"2\" etype=\"ULong\">\n    <element>7</element>\n"
                                       "    <element>8</element>");
    // The inner edit raises the count of the block from 3 to 4, the appended line supplies the
    // fourth element, and the outer edit puts the block into the document.
    const std::string four =
        editedText(text, three, editedText(three, "size=\"3\"", "size=\"4\"") + "\n    <element>9</element>");
    for (const std::string& edited : {two, four}) {
        const Ptr<Vehicle> target(new Vehicle("t", 1, 2, 3, 1, -1.0));
        const auto log = readXmlText(edited, target.get());
        // The target's sizes 1, 2 and 3 differ from those in the document, so keeping them shows
        // that a block with the wrong count is skipped whole and not read in part. One warning is
        // logged and the other attributes are still read, as the name "v" shows.
        EXPECT_EQ(logLines(log, "W|BlockResize|"), 1u) << ::testing::PrintToString(log);
        EXPECT_EQ(target->size(0), 1u);
        EXPECT_EQ(target->size(1), 2u);
        EXPECT_EQ(target->size(2), 3u);
        EXPECT_EQ(target->name(), "v");
    }
}

TEST_F(VehicleStorageTest, ListsKeepSharedVehiclesAndEmptyEntries) {
    const Ptr<VehLorry> lorry(new VehLorry);
    lorry->setSize(0, 13600);
    Ptr<VehicleList> list(new VehicleList);
    list->pushBack(lorry);
    list->pushBack(nullptr);
    // The lorry is listed twice around an empty entry; after reading, the first and third entries
    // must be one object again.
    list->pushBack(lorry);
    const std::string text = writeXmlText(list.get());
    EXPECT_NE(text.find("block=\"VehicleList\" size=\"3\" etype=\"RootRef\""), std::string::npos) << text;

    Ptr<VehicleList> back(new VehicleList);
    EXPECT_TRUE(readXmlText(text, back.get()).empty());
    auto entries = std::vector<Ptr<IVehicle>>(back->container().begin(), back->container().end());
    ASSERT_EQ(entries.size(), 3u);
    ASSERT_TRUE(entries[0]);
    EXPECT_EQ(entries[0], entries[2]);
    EXPECT_FALSE(entries[1]);
    EXPECT_EQ(entries[0]->size(0), 13600u);
    EXPECT_EQ(entries[0]->typeId(), "VehicleWithInfoWithAxles");

    // The older names make the same kinds, written back under their own names.
    const std::string older =
        editedText(text, "storage=\"VehicleWithInfoWithAxles\"", "storage=\"VehicleA\"");
    Ptr<VehicleList> fromOlder(new VehicleList);
    EXPECT_TRUE(readXmlText(older, fromOlder.get()).empty());
    ASSERT_TRUE(fromOlder->front());
    EXPECT_EQ(fromOlder->front()->typeId(), "VehicleWithInfoWithAxles");
    const std::string rewritten = writeXmlText(fromOlder.get());
    EXPECT_EQ(rewritten.find("VehicleA\""), std::string::npos);
    EXPECT_NE(rewritten.find("storage=\"VehicleWithInfoWithAxles\""), std::string::npos);

    // A stored count of 3 replaces a list of 5, and of 1.
    for (uint32_t held : {5u, 1u}) {
        Ptr<VehicleList> full(new VehicleList);
        for (uint32_t i = 0; i < held; ++i)
            full->pushBack(Ptr<IVehicle>(new Vehicle));
        EXPECT_TRUE(readXmlText(text, full.get()).empty());
        ASSERT_EQ(full->size(), 3u);
        EXPECT_EQ(full->front()->size(0), 13600u);
        EXPECT_FALSE(*std::next(full->container().begin()));
    }

    // An entry that is no vehicle is read as an empty one; an empty list empties the list read into.
    const std::string wrongKind =
        editedText(text, "<element null=\"true\"/>", "<element val=\"9\" storage=\"ItemType\"/>");
    Ptr<VehicleList> mixed(new VehicleList);
    readXmlText(wrongKind, mixed.get());
    ASSERT_EQ(mixed->size(), 3u);
    EXPECT_FALSE(*std::next(mixed->container().begin()));
    Ptr<VehicleList> none(new VehicleList);
    readXmlText(writeXmlText(Ptr<VehicleList>(new VehicleList).get()), none.get());
    EXPECT_EQ(none->size(), 0u);
    EXPECT_EQ(readXmlText(writeXmlText(Ptr<VehicleList>(new VehicleList).get()), mixed.get()).size(), 0u);
    EXPECT_EQ(mixed->size(), 0u);
}

TEST_F(VehicleStorageTest, RecordsTravelWithTheirVehicleAndCategory) {
    const Ptr<VehicleCategory> category(new VehicleCategory);
    category->name_value = "tilts";
    category->kind_value = 65535;
    Ptr<VehicleList> list(new VehicleList);
    for (const char* brand : {"A", "B"}) {
        Ptr<VehicleInfo> record(new VehicleInfo);
        record->vehicle_value = Ptr<IVehicle>(new VehFreightCar);
        record->vehicle_value->setSize(0, 12000);
        // Both records point at one category object, and reading must restore that sharing instead
        // of making two equal categories.
        record->category_value = category;
        record->brand_value = brand;
        record->param_list = {"one", "two"};
        list->pushBack(record);
    }
    Ptr<VehicleList> back(new VehicleList);
    EXPECT_TRUE(readXmlText(writeXmlText(list.get()), back.get()).empty());
    ASSERT_EQ(back->size(), 2u);
    const auto first = ptr_cast<VehicleInfo>(back->front());
    const auto second = ptr_cast<VehicleInfo>(back->back());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->category_value, second->category_value);
    EXPECT_EQ(first->category_value->kind_value, 65535);
    EXPECT_EQ(first->brand(), "A");
    EXPECT_EQ(second->brand(), "B");
    EXPECT_EQ(first->param_list, (std::list<std::string>{"one", "two"}));
    EXPECT_EQ(first->size(0), 12000u);
    EXPECT_EQ(first->kind(), 2);

    // References of the wrong class are refused and change nothing.
    Ptr<StorageData> vehicleNode = first->findStorageData("vehicle_value");
    Ptr<StorageData> categoryNode = first->findStorageData("category_value");
    const Ptr<IVehicle> held = first->vehicle_value;
    EXPECT_FALSE(vehicleNode->writeRootRef(Ptr<Root>(new VehicleCategory)));
    EXPECT_EQ(first->vehicle_value, held);
    EXPECT_FALSE(categoryNode->writeRootRef(Ptr<Root>(new VehContainer)));
    EXPECT_EQ(first->category_value, second->category_value);
    // Null is accepted where a wrong class is not, and it clears the reference.
    EXPECT_TRUE(vehicleNode->writeRootRef(nullptr));
    EXPECT_FALSE(first->vehicle_value);

    // The parameter texts resize from the end.
    Ptr<StorageData> params = first->findStorageData("param_list");
    // On a block, setULong sets the element count: growing from 2 to 5 appends empty texts,
    // shrinking to 1 drops those at the end.
    EXPECT_TRUE(params->setULong(5));
    EXPECT_EQ(first->param_list, (std::list<std::string>{"one", "two", "", "", ""}));
    EXPECT_TRUE(params->setULong(1));
    EXPECT_EQ(first->param_list, std::list<std::string>{"one"});
}

TEST_F(VehicleStorageTest, MadeByName) {
    // name is what is asked for, type what the object made then answers as typeId(). Several names
    // lead to one type: "Vehicle" makes a VehicleWithInfo, although the class Vehicle itself
    // answers "Vehicle".
    struct Row {
        const char* name;
        const char* type;
    };
    const Row rows[] = {
        {"VehicleWithInfo", "VehicleWithInfo"},
        {"Vehicle", "VehicleWithInfo"},
        {"VehicleWithInfoWithAxles", "VehicleWithInfoWithAxles"},
        {"VehicleA", "VehicleWithInfoWithAxles"},
        {"VehicleWithAxles", "VehicleWithInfoWithAxles"},
        {"FreightCarWithInfoWithRoof", "FreightCarWithInfoWithRoof"},
        {"FreightCar", "FreightCarWithInfoWithRoof"},
        {"FreightCarWithRoof", "FreightCarWithInfoWithRoof"},
        {"VehicleInfo", "VehicleInfo"},
        {"VehicleCategory", "VehicleCategory"},
        {"VehicleList", "VehicleList"},
    };
    for (const Row& row : rows) {
        Ptr<Root> made = RootFactory::instance().create(row.name);
        ASSERT_TRUE(made) << row.name;
        EXPECT_EQ(made->typeId(), row.type);
        EXPECT_EQ(made->refCount(), 1);
    }
    // Objects made by name keep their starting values, quantity 0 and no door, whereas
    // createVehicle gives a container a quantity of 1 and a freight car a door of 2000 by 1800.
    const auto lorry = ptr_cast<VehLorry>(createKbxObject("VehicleA"));
    ASSERT_TRUE(lorry);
    EXPECT_EQ(lorry->front_axle_ton, -1.0);
    EXPECT_EQ(lorry->quantity(), 0u);
    const auto car = ptr_cast<VehFreightCar>(createKbxObject("FreightCar"));
    ASSERT_TRUE(car);
    EXPECT_EQ(car->door_w + car->door_h + car->door_p + car->roof_size, 0u);
    EXPECT_EQ(ptr_cast<VehicleCategory>(createKbxObject("VehicleCategory"))->kind_value, 0);
    // Names must match exactly, including case and spaces. createVehicle can make both trailers,
    // yet no creator answers to their names.
    for (const char* name : {"VehTrailer", "VehSemiTrailer", "FreightCarWithInfo", "vehicle", "Vehicle "})
        EXPECT_FALSE(createKbxObject(name)) << name;
}

} // namespace
