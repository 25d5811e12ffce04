#pragma once
// Deep copies made from a class's list of stored fields (the field macros of StorageBindings.h): the
// fields in declaration order, an object handle becoming the copy of its object (made once per clone
// map), then the base's own copy and the base state. A class whose copy is exactly that defines its
// clone with ZEFA_CLONE_DEFINE instead of writing it by hand.

#include "framework/logging/BaseState.h"
#include "framework/storage/StorageBindings.h"

#include <type_traits>
#include <utility>

namespace ZEFA {

// Whether Base declares a copy of its own, or only has Root's, which copies nothing.
template <class Base>
constexpr bool hasOwnClone = !std::is_same_v<decltype(&Base::clone), Root* (Root::*)(CloneMap*, Root*) const>;

// What a copy does once its values are in: nothing, or what a read does after the last value.
enum class CloneEnd { copied, initialised };

// The class's own fields, in declaration order (none for a class that only adds to its base's copy).
template <class Class, int... I>
void copyStoredFields([[maybe_unused]] const Class& from, [[maybe_unused]] Class& to,
                      [[maybe_unused]] CloneMap* map, std::integer_sequence<int, I...>) {
    (Class::zefaCopy(FieldIndex<I>{}, from, to, map), ...);
}

// Copies `from` into `target` when it is a Class, else into a new Class (none for an abstract class).
// The pair is recorded first, so an object that refers back reaches this copy; a local map stands in
// when none is given, so a part held twice is copied once.
template <class Class, CloneEnd end = CloneEnd::copied>
Root* cloneFromFields(const Class& from, CloneMap* map, Root* target) {
    auto* copy = ZEFA::fastCast<Class>(target);
    if (!copy) {
        if constexpr (std::is_abstract_v<Class>)
            return nullptr;
        else
            copy = new Class;
    }
    CloneMap local;
    CloneMap* used = map ? map : &local;
    recordClone(used, &from, copy);
    if (copy == &from)
        return copy;
    copyStoredFields(from, *copy, used, std::make_integer_sequence<int, Class::zefaFieldCount_>{});
    // Named through Class: a plain alias would lose to a member of the same name that the object's
    // class may declare (clang looks the name up there first).
    if constexpr (hasOwnClone<typename Class::ZefaBase>)
        from.Class::ZefaBase::clone(used, copy);
    copyBaseState(from, *copy);
    if constexpr (end == CloneEnd::initialised)
        copy->initStorage();
    return copy;
}

} // namespace ZEFA

// Defines Class::clone as the copy made from its fields (in the class's source file).
#define ZEFA_CLONE_DEFINE(Class)                                                                             \
    ZEFA::Root* Class::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {                                \
        return ZEFA::cloneFromFields<Class>(*this, map, target);                                             \
    }
// The same, the copy then completed as a read completes an object (initStorage).
#define ZEFA_CLONE_DEFINE_INITIALISED(Class)                                                                 \
    ZEFA::Root* Class::clone(ZEFA::CloneMap* map, ZEFA::Root* target) const {                                \
        return ZEFA::cloneFromFields<Class, ZEFA::CloneEnd::initialised>(*this, map, target);                \
    }
