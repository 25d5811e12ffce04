// The one instantiation of each layer of the packer chain's lower half.

#include "engine/algorithms/packer/KubrixPallet.h"

namespace ZEFA::KBX {

template class KubrixCompact<KubrixImpl>;
template class KubrixAxles<KubrixImpl1>;
template class KubrixPallet<KubrixImpl2>;

} // namespace ZEFA::KBX
