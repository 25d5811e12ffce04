// The data-file adapter's pallet and vehicle elements ("pallet", "vehicle") and their lists.

#include "engine/model/interfaces/IVehAxles.h"
#include "engine/model/interfaces/IVehInfo.h"
#include "engine/model/results/PackResultElement.h"
#include "engine/model/results/PalletVehicle.h"
#include "engine/model/vehicles/CreateVehicle.h"
#include "engine/model/vehicles/VehTrailer.h"
#include "engine/model/vehicles/VehicleList.h"
#include "engine/task/AdapterNodes.h"
#include "engine/task/XMLAdapterKBX.h"

namespace ZEFA::KBX {

using namespace kbxnodes;

namespace {

// All 32 bits set, the value that stands for "no limit on the number". readPalletChild and
// readVehicle pass it to countOf as the fallback.
constexpr uint32_t unlimitedVehicles = 4294967295u;

// An unlimited quantity becomes an empty element. Left to addCount it would be written as -1,
// since that is how all ones is written there.
void addQuantity(xmlNode* parent, uint32_t quantity) {
    if (quantity == unlimitedVehicles)
        addChild(parent, "quantity");
    else
        addCount(parent, "quantity", quantity);
}

// The limit in all its digits, or an empty element for "not set" (-1.0).
void addLimit(xmlNode* parent, const char* name, double value) {
    // The exact comparison works because -1.0 is set as a constant and not computed. Readers pass
    // -1.0 to realOr as the fallback, which matches the empty element.
    addChild(parent, name, value == -1.0 ? std::string() : shortestRealText(value));
}

// A distance child measured from the front (0), from the back (1) or from the centre (2); -1 otherwise.
int distanceKind(const xmlNode* node) {
    // The numbers are shared with positionFromFront and with the door and axle code in
    // readVehicle; the back axle relies on front and back being 0 and 1, so that 1 - kind swaps
    // them.
    if (named(node, "front_distance"))
        return 0;
    if (named(node, "back_distance"))
        return 1;
    if (named(node, "center_distance"))
        return 2;
    return -1;
}

// A position measured from the front, from a distance child in a body of length `length`.
int32_t positionFromFront(int kind, int32_t v, uint32_t length) {
    // Whole-number halving: a length of 1001 has its centre at 500. With length 1000, a distance
    // of 200 gives 200 from the front, 800 from the back and 300 from the centre, so a positive
    // centre distance lies ahead of the centre; -200 gives 700.
    const int32_t half = static_cast<int32_t>(length / 2);
    switch (kind) {
    case 0:
        return v;
    case 1:
        return static_cast<int32_t>(length) - v;
    default:
        return half - v;
    }
}

// Writes the fields that readPalletChild takes back one by one; a field added here needs a branch
// there. The adapter is passed in because the text and number methods are its members.
void writePalletFields(XMLAdapterKBX& adapter, const PalletVehicle& pallet, xmlNode* element) {
    setAttribute(element, "id", formatC("%d", static_cast<int>(pallet.dbId())));
    adapter.addText(addChild(element, "name"), pallet.name());
    addQuantity(element, pallet.quantity());
    addCount(element, "length", pallet.panSize(0));
    addCount(element, "width", pallet.panSize(1));
    // A height of 0 is written as an empty element rather than as the number 0, and fragility
    // below is treated the same way.
    if (pallet.maxHeight() == 0)
        addChild(element, "max_height");
    else
        addCount(element, "max_height", pallet.maxHeight());
    addLimit(element, "tonnage", pallet.tonnage());
    addCount(element, "pan_height", pallet.panHeight());
    addReal(element, "pan_mass", pallet.panMass());
    addWhole(element, "pan_border", pallet.panBorder());
    addCount(element, "only4bottom", pallet.only4bottom());
    addLimit(element, "max_press", pallet.maxPress());
    if (pallet.fragility() == 0)
        addChild(element, "fragility");
    else
        addCount(element, "fragility", pallet.fragility());
}

// Takes one child and ignores a name it does not know. The branches do not depend on each other's
// results, so a repeated child simply calls its setter again.
void readPalletChild(XMLAdapterKBX& adapter, PalletVehicle& pallet, xmlNode* child) {
    if (named(child, "name"))
        pallet.setName(adapter.getText(child));
    else if (named(child, "quantity"))
        pallet.setQuantity(adapter.countOf(child, unlimitedVehicles));
    else if (named(child, "length"))
        pallet.setPanSize(0, adapter.countOf(child));
    else if (named(child, "width"))
        pallet.setPanSize(1, adapter.countOf(child));
    else if (named(child, "max_height"))
        pallet.setMaxHeight(adapter.countOf(child));
    else if (named(child, "tonnage"))
        pallet.setTonnage(adapter.realOr(child, -1.0));
    else if (named(child, "pan_height"))
        pallet.setPanHeight(adapter.countOf(child));
    else if (named(child, "pan_mass"))
        pallet.setPanMass(adapter.realOr(child, 0.0));
    else if (named(child, "pan_border"))
        pallet.setPanBorder(adapter.signedOf(child));
    else if (named(child, "only4bottom"))
        pallet.setOnly4bottom(adapter.countUpTo(child, PalletVehicle::highestFloorCode));
    else if (named(child, "max_press"))
        pallet.setMaxPress(adapter.realOr(child, -1.0));
    else if (named(child, "fragility"))
        pallet.setFragility(adapter.countOf(child));
}

// The texts that are not empty, one element each; false when none was written.
bool addLanguageTexts(XMLAdapterKBX& adapter, xmlNode* element, const char* name,
                      const LanguageTexts& texts) {
    // The answer lets writeVehicle see that no name was written and add an empty "name" element
    // itself.
    bool written = false;
    for (const auto& [language, text] : texts) {
        if (text.empty())
            continue;
        xmlNode* child = addChild(element, name);
        // A text whose language is empty gets no "lang" attribute; selectLanguage sets the
        // language from that attribute on the way back.
        if (!language.empty())
            setAttribute(child, "lang", language);
        adapter.addText(child, text);
        written = true;
    }
    return written;
}

// Has to run before the setter that takes the text. It also runs for a child without "lang", so
// that the language chosen for the child before is not carried over.
void selectLanguage(IVehInfo& info, const xmlNode* child) {
    std::string language;
    attribute(child, "lang", language);
    info.setLanguage(language);
}

} // namespace

xmlNode* XMLAdapterKBX::writeVehicle(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent, Refs* refs) {
    auto* given = ZEFA::fastCast<IVehicle>(object.get());
    // Results of a packing are vehicles by interface too, but are not written here; null is
    // returned before an element is added.
    if (!given || !parent || ZEFA::fastCast<PackResultElement>(object.get()))
        return nullptr;
    auto* info = ZEFA::fastCast<IVehInfo>(object.get());
    // The object given can differ from the vehicle it stands for. Languages and pictures come from
    // the object, sizes, door, axles and roof from the vehicle behind it, and the reference number
    // belongs to the object.
    ZEFA::Ptr<IVehicle> vehicle = given->vehicle();
    if (!vehicle)
        return nullptr;
    if (auto* pallet = ZEFA::fastCast<PalletVehicle>(vehicle.get())) {
        xmlNode* element = addChild(parent, "pallet");
        // The element is returned either way: finished by writeRef, or filled with the pallet's
        // fields.
        if (!writeRef(object, element, refs))
            writePalletFields(*this, *pallet, element);
        return element;
    }
    xmlNode* element = addChild(parent, "vehicle");
    if (writeRef(object, element, refs))
        return element;
    setAttribute(element, "id", formatC("%d", static_cast<int>(vehicle->dbId())));
    setAttribute(element, "kind", vehicleKindName(vehicle->kind()));
    // With an IVehInfo the names are written further down, one for each language, so a plain name
    // here would be a second one.
    if (!info)
        addText(addChild(element, "name"), vehicle->name());
    addQuantity(element, vehicle->quantity());
    // The length goes ahead of door, axles and anchor because the reader converts their distances
    // with the length it has read so far.
    addCount(element, "length", vehicle->size(0));
    addCount(element, "width", vehicle->size(1));
    addCount(element, "height", vehicle->size(2));
    addLimit(element, "tonnage", vehicle->tonnage());
    // Only loading kind 2 has a door element, and the reader skips "door" for other kinds.
    if (vehicle->loadingKind() == 2) {
        xmlNode* door = addChild(element, "door");
        addCount(door, "width", vehicle->doorWidth());
        addCount(door, "height", vehicle->doorHeight());
        // The stored door position is already counted from the centre, so "center_distance" is
        // read back without conversion.
        addWhole(door, "center_distance", static_cast<int32_t>(vehicle->doorPosition()));
    }
    // Axles, anchor and roof are found by interface or class and not by the kind, so a vehicle
    // gets just the elements it can take back. The back axle's stored position is its distance
    // from the back.
    if (auto* axles = ZEFA::fastCast<IVehAxles>(vehicle.get())) {
        xmlNode* front = addChild(element, "axle_front");
        addWhole(front, "front_distance", axles->frontAxlePos());
        addLimit(front, "max_tonnage", axles->frontAxleTon());
        addReal(front, "empty_tonnage", axles->frontAxleMas());
        xmlNode* back = addChild(element, "axle_back");
        addWhole(back, "back_distance", axles->backAxlePos());
        addLimit(back, "max_tonnage", axles->backAxleTon());
        addReal(back, "empty_tonnage", axles->backAxleMas());
    }
    if (auto* semi = ZEFA::fastCast<VehSemiTrailer>(vehicle.get()))
        addWhole(addChild(element, "anchor"), "front_distance", semi->anchorPos());
    if (auto* roof = ZEFA::fastCast<IVehRoof>(vehicle.get()))
        addCount(element, "roof", roof->roofSize());
    if (info) {
        // An empty name is written too: the reader's new vehicle has a name of its own.
        if (!addLanguageTexts(*this, element, "name", info->names()))
            addChild(element, "name");
        addLanguageTexts(*this, element, "brand", info->brands());
        addLanguageTexts(*this, element, "info", info->infos());
        if (!info->pict().empty())
            addText(addChild(element, "pict"), info->pict());
        if (!info->image().empty())
            addText(addChild(element, "image"), info->image());
    }
    return element;
}

int8_t XMLAdapterKBX::vehicleKindOf(const xmlNode* element) {
    std::string name;
    const bool given = attribute(element, "kind", name);
    // -100 also marks a missing attribute, so one test covers both cases; the message then depends
    // on whether a kind was given.
    const int8_t code = given ? vehicleKindCode(name) : int8_t{-100};
    if (code == -100)
        refuse(element, "KBX_VehicleKindUnknown",
               given ? ZEFA::formatC("Vehicle kind '%s' is not \"container\", \"lorry\", \"freight_car\", "
                                     "\"trailer\" or \"semi_trailer\".",
                                     valueAsItStands(name).c_str())
                     : std::string("Element \"vehicle\" has no vehicle kind (\"kind\")."));
    return code;
}

// The class has to be known before the fields can be read: "pallet" gives it by its name,
// "vehicle" by its "kind" attribute.
ZEFA::Ptr<ZEFA::IStorage> XMLAdapterKBX::newVehicle(xmlNode* node, Refs* refs) {
    const bool pallet = named(node, "pallet");
    if (!pallet && !named(node, "vehicle"))
        return nullptr;
    // The lookup comes before the kind is examined, so an element that readRef resolves needs no
    // "kind".
    if (ZEFA::Ptr<ZEFA::IStorage> found = readRef(node, refs))
        return ZEFA::fastCast<IVehicle>(found.get()) ? found : nullptr;
    ZEFA::Ptr<ZEFA::IStorage> made;
    if (pallet) {
        made = ZEFA::Ptr<ZEFA::IStorage>(new PalletVehicle);
    } else {
        const int8_t code = vehicleKindOf(node);
        // If refuse returns instead of throwing, this ends the read without making a vehicle.
        if (code == -100)
            return nullptr;
        made = ZEFA::ptr_cast<ZEFA::IStorage>(createVehicle(code, nullptr));
    }
    // createVehicle may give no object; that and a failed read both end in null.
    if (!made || !readVehicle(made.get(), node, refs))
        return nullptr;
    return made;
}

bool XMLAdapterKBX::readVehicle(ZEFA::IStorage* target, xmlNode* node, Refs* refs) {
    if (!named(node, "pallet") && !named(node, "vehicle"))
        return false;
    enterVal(*this, node, refs, ZEFA::Ptr<ZEFA::Root>(target));
    auto* given = ZEFA::fastCast<IVehicle>(target);
    if (!given)
        return false;
    std::string id;
    // Without an "id" the number is left as it is. The cast wraps: "-1" is stored as 4294967295,
    // which the writer's %d turns into -1 again.
    if (attribute(node, "id", id))
        given->setDbId(static_cast<uint32_t>(signedOf(node, id)));
    auto* info = ZEFA::fastCast<IVehInfo>(target);
    ZEFA::Ptr<IVehicle> vehicle = given->vehicle();
    // The pallet test looks at the target itself and not at the vehicle behind it, and a pallet's
    // children all go to readPalletChild.
    if (auto* pallet = ZEFA::fastCast<PalletVehicle>(target)) {
        for (xmlNode* child = node->children; child; child = child->next)
            readPalletChild(*this, *pallet, child);
    } else if (vehicle) {
        // Any of these three can be null; the branches below then skip the elements that this
        // vehicle has no place for.
        auto* axles = ZEFA::fastCast<IVehAxles>(vehicle.get());
        auto* semi = ZEFA::fastCast<VehSemiTrailer>(vehicle.get());
        auto* roof = ZEFA::fastCast<IVehRoof>(vehicle.get());
        for (xmlNode* child = node->children; child; child = child->next) {
            if (child->type != XML_ELEMENT_NODE)
                continue;
            // Taken anew for each child, so distances use the length set up to this point. A
            // "length" that follows "door", an axle or "anchor" does not change the positions
            // already worked out.
            const uint32_t length = vehicle->size(0);
            const int32_t half = static_cast<int32_t>(length / 2);
            if (named(child, "name")) {
                if (info)
                    selectLanguage(*info, child);
                vehicle->setName(getText(child));
            } else if (named(child, "quantity")) {
                vehicle->setQuantity(countOf(child, unlimitedVehicles));
            } else if (named(child, "length")) {
                vehicle->setSize(0, countOf(child));
            } else if (named(child, "width")) {
                vehicle->setSize(1, countOf(child));
            } else if (named(child, "height")) {
                vehicle->setSize(2, countOf(child));
            } else if (named(child, "tonnage")) {
                vehicle->setTonnage(realOr(child, -1.0));
            } else if (named(child, "door")) {
                if (vehicle->loadingKind() != 2)
                    continue;
                for (xmlNode* d = child->children; d; d = d->next) {
                    if (named(d, "width")) {
                        vehicle->setDoorWidth(countOf(d));
                    } else if (named(d, "height")) {
                        vehicle->setDoorHeight(countOf(d));
                    } else if (int kind = distanceKind(d); kind >= 0) {
                        // The stored value is the distance behind the centre. With length 1000,
                        // front 700, back 300 and centre 200 all give 200; a front distance of 300
                        // lies ahead of the centre and gives 0, as does an empty element.
                        int32_t v = signedOf(d);
                        int32_t position = 0;
                        if (!emptyText(d)) {
                            if (kind == 2)
                                position = v;
                            else if (kind == 0)
                                position = v >= half ? v - half : 0;
                            else
                                position = v <= half ? half - v : 0;
                        }
                        vehicle->setDoorPosition(static_cast<uint32_t>(position));
                    }
                }
            } else if (named(child, "axle_front") || named(child, "axle_back")) {
                if (!axles)
                    continue;
                // Both axles share this loop, and the flag picks the setters and the direction of
                // measuring.
                const bool front = named(child, "axle_front");
                for (xmlNode* a = child->children; a; a = a->next) {
                    if (named(a, "max_tonnage")) {
                        double limit = realOr(a, -1.0);
                        front ? axles->setFrontAxleTon(limit) : axles->setBackAxleTon(limit);
                    } else if (named(a, "empty_tonnage")) {
                        double load = realOr(a, 0.0);
                        front ? axles->setFrontAxleMas(load) : axles->setBackAxleMas(load);
                    } else if (int kind = distanceKind(a); kind >= 0) {
                        int32_t position = 0;
                        if (!emptyText(a)) {
                            // The back axle is measured from the back: front and back swap.
                            int measured = front || kind == 2 ? kind : 1 - kind;
                            // With length 1000, a back axle at front_distance 800 is treated as
                            // kind 1 and stored as 200 from the back, while back_distance 200
                            // becomes kind 0 and stays 200. A centre distance of 200 gives 300 for
                            // either axle, counted from its own end.
                            position = positionFromFront(measured, signedOf(a), length);
                        }
                        front ? axles->setFrontAxlePos(position) : axles->setBackAxlePos(position);
                    }
                }
            } else if (named(child, "anchor")) {
                if (!semi)
                    continue;
                // The anchor is stored from the front. An empty distance gives 0 without
                // conversion; taken as the number 0, an empty "back_distance" would put the anchor
                // at the full length.
                for (xmlNode* a = child->children; a; a = a->next)
                    if (int kind = distanceKind(a); kind >= 0)
                        semi->setAnchorPos(emptyText(a) ? 0 : positionFromFront(kind, signedOf(a), length));
            } else if (named(child, "roof")) {
                if (roof)
                    roof->setRoofSize(countOf(child));
            } else if (named(child, "brand") || named(child, "info")) {
                if (!info)
                    continue;
                // The language is set first, since setBrand and setInfo are given the text alone.
                selectLanguage(*info, child);
                if (named(child, "brand"))
                    info->setBrand(getText(child));
                else
                    info->setInfo(getText(child));
            } else if (named(child, "pict") || named(child, "image")) {
                // A picture with a "scheme" attribute is not taken as text here. For the others
                // the first text that is not empty stays, whereas a repeated size or tonnage is
                // set again.
                if (!info || ZEFA::xmlnodes::hasProp(child, "scheme"))
                    continue;
                if (named(child, "pict") && info->pict().empty())
                    info->setPict(getText(child));
                else if (named(child, "image") && info->image().empty())
                    info->setImage(getText(child));
            }
        }
    }
    target->initStorage();
    return true;
}

xmlNode* XMLAdapterKBX::writeVehicleList(const ZEFA::Ptr<ZEFA::IStorage>& object, xmlNode* parent,
                                         Refs* refs) {
    auto* list = ZEFA::fastCast<VehicleList>(object.get());
    if (!list || !parent)
        return nullptr;
    // The list's contents decide the name when it is written. The reader treats both names alike
    // and allows both kinds of entry under either.
    xmlNode* element = addChild(parent, list->onlyPallets() ? "pallets" : "vehicles");
    if (writeRef(object, element, refs))
        return element;
    for (const ZEFA::Ptr<IVehicle>& vehicle : list->container())
        if (vehicle)
            writeVehicle(ZEFA::ptr_cast<ZEFA::IStorage>(vehicle), element, refs);
    return element;
}

ZEFA::Ptr<ZEFA::IStorage> XMLAdapterKBX::newVehicleList(xmlNode* node, Refs* refs) {
    if (!named(node, "pallets") && !named(node, "vehicles"))
        return nullptr;
    // A number that leads to an object other than a VehicleList gives null.
    if (ZEFA::Ptr<ZEFA::IStorage> found = readRef(node, refs))
        return ZEFA::fastCast<VehicleList>(found.get()) ? found : nullptr;
    ZEFA::Ptr<VehicleList> list(new VehicleList);
    if (!readVehicleList(list.get(), node, refs))
        return nullptr;
    return ZEFA::Ptr<ZEFA::IStorage>(list);
}

bool XMLAdapterKBX::readVehicleList(ZEFA::IStorage* target, xmlNode* node, Refs* refs) {
    if (!named(node, "pallets") && !named(node, "vehicles"))
        return false;
    auto* list = ZEFA::fastCast<VehicleList>(target);
    if (!list)
        return false;
    // Entered after the class check and before the entries are read with the same map.
    enterVal(*this, node, refs, ZEFA::Ptr<ZEFA::Root>(target));
    for (xmlNode* child = node->children; child; child = child->next) {
        // The allowed names are the two that newVehicle can build from, and the check comes before
        // the attempt to build.
        refuseUnknownEntry(node, child, {"vehicle", "pallet"});
        // Vehicles are added behind those the target already holds; a child that gives none is
        // passed over.
        if (auto vehicle = ZEFA::ptr_cast<IVehicle>(newVehicle(child, refs)))
            list->container().push_back(vehicle);
    }
    target->initStorage();
    return true;
}

} // namespace ZEFA::KBX
