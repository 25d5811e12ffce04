/*
 * Supplies the elements and lists that the list tests share: shapes known by an integer id, with
 * or without a quality, a linked list and an array list to hold them, and helpers that build a
 * list from ids or read the ids back. The lists raise an outside counter when destroyed, which
 * lets a test see when the last reference is gone. In the helpers id 0 stands for an empty handle.
 */
#pragma once
// Small element and list classes for the list tests.

#include "framework/lists/tArrPtrList.h"
#include "framework/lists/tStdPtrList.h"
#include "framework/quality/tIQualificator.h"

#include <list>
#include <vector>

namespace ListFixtures {

using namespace ZEFA;

class IShape : public virtual Root {
public:
    virtual int id() const = 0;
};

// A shape with a quality.
class Box : public virtual IShape, public virtual tIQualified<double> {
public:
    explicit Box(int id, double quality = 0.0) : id_(id) {
        // A quality of 0.0 means none: the box stays unqualified with a count of 0.
        if (quality != 0.0)
            addQuality(quality);
    }
    int id() const override { return id_; }

private:
    int id_;
};

// A shape without a quality.
class Disc : public virtual IShape {
public:
    explicit Disc(int id) : id_(id) {}
    int id() const override { return id_; }

private:
    int id_;
};

// Linked list storing T, shown as IShape; counts its destructions.
template <class T> class ShapeListOf : public std::list<Ptr<T>>, public tStdPtrList<T, IShape> {
public:
    ZEFA_STD_PTR_LIST(tStdPtrList<T, IShape>)

    explicit ShapeListOf(int* deaths = nullptr) : deaths_(deaths) {}
    // The counter is optional. It is not owned and has to outlive the list.
    ~ShapeListOf() override {
        if (deaths_)
            ++*deaths_;
    }
    // Copies the handles, so both lists share the same shapes. A target of this type gets its
    // contents replaced and keeps its own counter, while a new copy takes over the counter of this
    // list.
    Root* clone(CloneMap* map, Root* target) const override {
        auto* copy = dynamic_cast<ShapeListOf*>(target);
        if (copy)
            copy->container() = container();
        else
            copy = new ShapeListOf(*this);
        recordClone(map, this, copy);
        return copy;
    }

private:
    int* deaths_;
};

using BoxList = ShapeListOf<Box>;
using ShapeList = ShapeListOf<IShape>;

// Array list over a vector; counts its destructions.
class Row : public tArrPtrList<IShape> {
public:
    explicit Row(std::vector<Ptr<IShape>> shapes = {}, int* deaths = nullptr)
        : shapes_(std::move(shapes)), deaths_(deaths) {}
    ~Row() override {
        if (deaths_)
            ++*deaths_;
    }
    // vector::at throws std::out_of_range for a bad index, and a negative one becomes a huge
    // size_t and throws too. The empty handle read outside a row does not come from here.
    Ptr<IShape> at(int32_t index) const override { return shapes_.at(static_cast<size_t>(index)); }
    uint32_t size() const override { return static_cast<uint32_t>(shapes_.size()); }
    Root* clone(CloneMap* map, Root*) const override {
        auto* copy = new Row(*this);
        recordClone(map, this, copy);
        return copy;
    }

private:
    std::vector<Ptr<IShape>> shapes_;
    int* deaths_;
};

// Scores a shape as its id times a factor.
class ScoreById : public tIQualificator<double> {
public:
    explicit ScoreById(double factor) : factor_(factor) {}
    // The object must also be an IShape, as a Box is, since the result of the cast is used
    // unchecked.
    double qualify(const tIQualified<double>* object) const override {
        return dynamic_cast<const IShape*>(object)->id() * factor_;
    }

private:
    double factor_;
};

// Ids from the position to the end; 0 for an empty handle.
inline std::vector<int> idsFrom(tIter<Ptr<IShape>> position, const tIPtrListConst<IShape>& list) {
    std::vector<int> ids;
    // The loop stops only on equality with end, so the position must belong to this list and not
    // lie beyond its end.
    for (; position != list.end(); ++position)
        ids.push_back(*position ? (*position)->id() : 0);
    return ids;
}

inline std::vector<int> ids(const tIPtrListConst<IShape>& list) {
    return idsFrom(list.begin(), list);
}

template <class List> Ptr<List> listOf(std::initializer_list<int> shapeIds) {
    Ptr<List> list(new List);
    // For example, {1, 0, 2} gives a box, an empty handle and a box.
    for (int id : shapeIds)
        list->pushBack(id ? Ptr<IShape>(new Box(id)) : Ptr<IShape>());
    return list;
}

} // namespace ListFixtures
