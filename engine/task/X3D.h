#pragma once
// The loading-plan document (root "kbx"): the brief form of one solution's
// result, numbering the items and giving each loaded vehicle's blocks with
// place, orientation and contents and its packed sets. Written only; reading
// answers that there is nothing to read.

#include "engine/model/items/ItemQMap.h"
#include "engine/task/StreamCodes.h"
#include "engine/task/XMLAdapterKBX.h"
#include "framework/documents/XML.h"

#include <unordered_map>

namespace ZEFA::KBX {

class IItem3d;
class Objective;
class PackResultElement;
class Solution;

class X3D : public ZEFA::XML {
public:
    // Item numbers by item identity.
    using ItemNumbers = std::unordered_map<const ZEFA::Root*, uint32_t>;

    // `mode` 1 reads, 2 writes (with the root "kbx").
    X3D(const std::string& fileName, int mode, const std::string& version, const std::string& encoding);
    ~X3D() override;

    // Fills the document with the plan of the solution; `kind` must be 8 (the
    // container is not used). A refused plan (5, or 3 without a document) marks
    // the document so that no file is replaced.
    StreamResult writePlan(const int8_t& kind, Objective* objective, const ZEFA::Ptr<Solution>& solution);
    // Nothing is read from a plan: answers 5.
    StreamResult readPlan(const int8_t& kind, Objective* objective);
    // One numbered "item" under the parent; null for no item.
    xmlNode* writePlanItem(xmlNode* parent, const ZEFA::Ptr<IItem3d>& item, ItemNumbers& numbers,
                           uint32_t& next);
    // The pairs whose item has the kind, in order and with their counts.
    static ItemQList itemsOfKind(const ItemQList& list, const int8_t& kind);

    ZEFA::Ptr<XMLAdapterKBX> kbxAdapter;
    // The plan as a tree (write mode): the root "kbx" and what the writer added.
    xmlDoc* plan = nullptr;

private:
    void writeScheme(xmlNode* scheme, const PackResultElement& element, ItemNumbers& items);
};

} // namespace ZEFA::KBX
