// The shipped common vehicles: the file reads in the database pane's reader, every vehicle is a sane
// one of its kind and packs, the pane lists them at the start, and each kind has its picture.
#include "ShippedFixture.h"

#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/interfaces/IVehInfo.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/model/vehicles/VehicleList.h"
#include "support/LoadingCheck.h"
#include "support/TempDir.h"
#include "support/ui/SolutionPageFixtures.h"
#include "ui/database/VehicleFiles.h"
#include "ui/platform/Views.h"

#include <QImage>
#include <map>

namespace mainform {
namespace {

using ZEFA::Ptr;
using ZEFA::KBX::IVehAxles;
using ZEFA::KBX::IVehicle;
using ZEFA::KBX::IVehInfo;
using ZEFA::KBX::VehicleList;

// The common list as the database worker reads it: no user's file, the program folder's shipped one.
Ptr<VehicleList> shippedCommonVehicles() {
    // The folder is fresh for this call, so no vehicle file of a user's can take the place of the
    // shipped one.
    testsupport::TempDir userData;
    Ptr<VehicleList> list(new VehicleList);
    // EXPECT and not ASSERT, since ASSERT returns without a value and this function has one to
    // return; after a failed load the caller still gets the list.
    EXPECT_TRUE(VehicleFiles(userData.path(), shippedProgramDir).load("com", *list, "en"));
    return list;
}

// Entries that do not implement IVehInfo are dropped without a failure, so the result can be
// shorter than the list; a caller that needs all of them has to compare the sizes.
std::vector<Ptr<IVehicle>> vehiclesOf(const Ptr<VehicleList>& list) {
    std::vector<Ptr<IVehicle>> vehicles;
    for (const Ptr<IVehicle>& entry : *list)
        if (auto* info = dynamic_cast<IVehInfo*>(entry.get()))
            vehicles.push_back(info->vehicle());
    return vehicles;
}

// What a vehicle of each kind must have: inner sizes (mm) and payload (kg) between these bounds.
struct KindBounds {
    uint32_t minLength, maxLength, minWidth, maxWidth, minHeight, maxHeight;
    double minPayload, maxPayload;
};
// Kind 3 has no row because the shipped list holds no vehicle of it. Adding a vehicle of a new
// kind needs a row here first, or expectSaneVehicle stops at its lookup.
const std::map<int8_t, KindBounds> kindBounds{
    {0, {5800, 13600, 2200, 2500, 2200, 2750, 10000.0, 30000.0}},
    {1, {3000, 8000, 1600, 2500, 1700, 2700, 800.0, 12000.0}},
    {2, {10000, 20000, 2500, 2900, 2000, 2700, 20000.0, 60000.0}},
    {4, {13000, 14000, 2400, 2500, 2500, 3000, 20000.0, 26000.0}},
};

// The bounds are inclusive. The ASSERT on the kind leaves only this function, so the caller goes
// on to the next vehicle.
void expectSaneVehicle(const IVehicle& v) {
    SCOPED_TRACE(v.name());
    auto bounds = kindBounds.find(v.kind());
    ASSERT_NE(bounds, kindBounds.end()) << "kind " << int(v.kind());
    const KindBounds& b = bounds->second;
    EXPECT_GE(v.size(0), b.minLength);
    EXPECT_LE(v.size(0), b.maxLength);
    EXPECT_GE(v.size(1), b.minWidth);
    EXPECT_LE(v.size(1), b.maxWidth);
    EXPECT_GE(v.size(2), b.minHeight);
    EXPECT_LE(v.size(2), b.maxHeight);
    EXPECT_GE(v.tonnage(), b.minPayload);
    EXPECT_LE(v.tonnage(), b.maxPayload);
    // With loading kind 2 the door is measured along the length, size(0), otherwise across the
    // width, size(1).
    EXPECT_LE(v.doorWidth(), v.size(v.loadingKind() == 2 ? 0 : 1));
    EXPECT_LE(v.doorHeight(), v.size(2));
    // A vehicle without the axle interface skips these checks and still passes.
    if (const auto* axles = dynamic_cast<const IVehAxles*>(&v)) {
        EXPECT_TRUE(axles->hasAxleLimits());
        // The empty vehicle leaves each axle room for a load.
        EXPECT_LT(axles->frontAxleMas(), axles->frontAxleTon());
        EXPECT_LT(axles->backAxleMas(), axles->backAxleTon());
    }
}

TEST_F(ShippedDataTest, CommonVehiclesReadAsTheStandardVehiclesOfEachKind) {
    const Ptr<VehicleList> list = shippedCommonVehicles();
    const std::vector<Ptr<IVehicle>> vehicles = vehiclesOf(list);
    ASSERT_EQ(vehicles.size(), list->size()) << "an entry without vehicle information";
    std::map<std::string, int8_t> kindOf;
    for (const Ptr<IVehicle>& v : vehicles) {
        ASSERT_TRUE(v);
        expectSaneVehicle(*v);
        // emplace refuses a name that is already there; without this check a duplicate would
        // vanish in the map and the comparison below could still pass.
        EXPECT_TRUE(kindOf.emplace(v->name(), v->kind()).second) << "twice: " << v->name();
    }
    const std::map<std::string, int8_t> expected{{"20' Standard", 0},
                                                 {"40' Standard", 0},
                                                 {"40' High Cube", 0},
                                                 {"45' High Cube", 0},
                                                 {"40' Reefer High Cube", 0},
                                                 {"Swap Body 7.2 m", 0},
                                                 {"Lorry 7.5 t", 1},
                                                 {"Van 3.5 t", 1},
                                                 {"Covered Wagon, Two-Axle", 2},
                                                 {"Semi-Trailer 13.6 m Curtain-Sider", 4}};
    // Equal maps mean no vehicle missing, added or under another kind. A change of the list also
    // changes the counts in the database pane's test.
    EXPECT_EQ(kindOf, expected);
}

TEST_F(ShippedDataTest, ATaskInEachCommonVehiclePacksSupportedAndWithinItsAxleLimits) {
    for (const Ptr<IVehicle>& v : vehiclesOf(shippedCommonVehicles())) {
        SCOPED_TRACE(v->name());
        // The same cartons and crates go into every vehicle, so the smallest one in the list
        // limits how much can be asked for here.
        Ptr<ZEFA::KBX::Solution> s = testsupport::taskSolution(
            ZEFA::KBX::createVehicle(v->kind(), v),
            {{"Carton", 600, 400, 400, 40, 0x40A040, 15.0}, {"Crate", 1200, 800, 900, 4, 0xC04040, 60.0}});
        s->run();
        // Guards the front() below, which needs a result.
        ASSERT_EQ(s->size(), 1u);
        EXPECT_EQ(s->rest->items()->countItems(true), 0u) << "left over";
        EXPECT_EQ(testsupport::loadingFaults(*s), testsupport::noFaults);
        // Only an overload fails; any other axle status is accepted.
        EXPECT_NE(s->front()->axleStatus(), ZEFA::KBX::PackResultElement::axleOverloaded);
    }
}

TEST_F(ShippedDataTest, DatabasePaneListsTheCommonVehiclesByKindAtTheStart) {
    TMainForm& f = makeInProgramFolder();
    // The worker fills the list in the background, so the tree is read only once its queue is
    // empty and no thread is left.
    ASSERT_TRUE(databaseLoaded(f));
    QTreeWidgetItem* branch = f.dbManager->FindBranch(1);
    ASSERT_NE(branch, nullptr);
    // The branch text carries markup, hence the closing tag in the match. The total is the sum of
    // the kinds below: 6 + 2 + 1 + 0 + 1 = 10.
    EXPECT_TRUE(branch->text(0).contains("Common Vehicles</b> [10]")) << branch->text(0).toStdString();
    // Containers, lorries, freight cars, trailers, semi-trailers.
    const std::vector<int> perKind{6, 2, 1, 0, 1};
    // Checked first because child() gives null past the end. The position is the kind, and a kind
    // without vehicles keeps its branch: trailers, at 3, end in " [0]".
    ASSERT_EQ(branch->childCount(), 5);
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_TRUE(branch->child(kind)->text(0).endsWith(QString(" [%1]").arg(perKind[kind])))
            << branch->child(kind)->text(0).toStdString();
}

TEST_F(ShippedDataTest, EachVehicleKindHasItsPictureAndTheRestTheNoPhotoPicture) {
    TMainForm& f = makeInProgramFolder();
    const std::map<int8_t, std::string> pictures{
        {0, "container"}, {1, "lorry"}, {2, "freight_car"}, {3, "trailer"}, {4, "semi_trailer"}};
    for (const auto& [kind, name] : pictures) {
        const Ptr<IVehicle> vehicle = ZEFA::KBX::createVehicle(kind, nullptr);
        dynamic_cast<IVehInfo&>(*vehicle).setImage(name);
        const std::string path = f.VehiclePicture(vehicle);
        EXPECT_EQ(path, shippedProgramDir + "/veh/" + name + ".jpg");
        // The path alone does not prove the picture: QImage is null when the file is missing or
        // cannot be decoded.
        EXPECT_FALSE(QImage(QString::fromStdString(path)).isNull()) << path;
    }
    // Every shipped vehicle names one of them.
    for (const Ptr<IVehicle>& v : vehiclesOf(shippedCommonVehicles()))
        EXPECT_EQ(f.VehiclePicture(v), shippedProgramDir + "/veh/" + pictures.at(v->kind()) + ".jpg")
            << v->name();
    // A downloaded vehicle without a picture of its own.
    const std::string noPhoto = f.VehiclePicture(ZEFA::KBX::createVehicle(1, nullptr));
    EXPECT_EQ(noPhoto, shippedProgramDir + "/lang/en/no_photo.gif");
    const QImage decoded(QString::fromStdString(noPhoto), "GIF");
    // An image that failed to load has size 0 x 0, so this covers the decoding too.
    EXPECT_EQ(decoded.size(), QSize(300, 180));
}

} // namespace
} // namespace mainform
