#pragma once
// What the pallet layer lends the pallet types while it builds loaded pallets: the height a loaded
// pallet may reach in the vehicle being loaded.

#include "framework/object/Root.h"

#include <cstdint>

namespace ZEFA::KBX {

class IPalletPackSettings : public virtual ZEFA::Root {
public:
    // Height limit of a loaded pallet, mm; 0 none.
    virtual uint32_t palletSize() const = 0;
};

} // namespace ZEFA::KBX
