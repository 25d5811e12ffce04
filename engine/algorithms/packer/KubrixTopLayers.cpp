// The one instantiation of the order and universal-item layers of the packer chain.

#include "engine/algorithms/packer/KubrixUniv.h"

namespace ZEFA::KBX {

template class KubrixOrder<KubrixImpl5>;
template class KubrixUniv<KubrixImpl6>;

} // namespace ZEFA::KBX
