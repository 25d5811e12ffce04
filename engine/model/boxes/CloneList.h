#pragma once
// Deep copy of a list of handles through one clone map, so that an object held several times, or
// shared with other copied objects, is copied once. Empty entries, and copies of another kind, stay
// empty entries.

#include "framework/object/Ptr.h"

#include <list>

namespace ZEFA::KBX {

template <class T>
void cloneList(const std::list<ZEFA::Ptr<T>>& source, std::list<ZEFA::Ptr<T>>& target, ZEFA::CloneMap* map) {
    ZEFA::CloneMap local;
    ZEFA::CloneMap* used = map ? map : &local;
    target.clear();
    for (const ZEFA::Ptr<T>& element : source)
        target.push_back(element ? ZEFA::Ptr<T>(ZEFA::cloneAs<T>(element.get(), used)) : ZEFA::Ptr<T>());
}

} // namespace ZEFA::KBX
