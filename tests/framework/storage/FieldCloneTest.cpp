/*
 * Checks how storage objects are copied through the fields they declare, and what is copied
 * besides those fields. filledUpper builds one source with each kind of declared field, a Part
 * reached by several routes, quality values and a logger. Cloning it runs cloneFromFields for
 * Upper's own fields, while Lower's hand-written clone handles the base. The clone map links each
 * source object to its copy, which keeps shared parts shared. Completed and Abstract cover the two
 * variations: a copy that ends with initStorage, and a class that cannot be created by itself.
 */
#include "framework/storage/FieldClone.h"
#include "framework/quality/tIQualified.h"
#include "support/RecordingLogger.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

using namespace ZEFA;

namespace {

class Part : public virtual IStorage {
public:
    std::string typeId() const override { return "Part"; }
    Root* clone(CloneMap* map, Root* target) const override { return cloneFromFields(*this, map, target); }
    int32_t size = 0;
    ZEFA_STORAGE_INLINE(Part, IStorage)
    ZEFA_ATTR(int32_t, size, size)
    ZEFA_STORAGE_END
};

// A base with a copy of its own that also copies something it does not store.
class Lower : public virtual IStorage {
public:
    std::string typeId() const override { return "Lower"; }
    Root* clone(CloneMap* map, Root* target) const override {
        // Null results both from a missing target and from one of another class, and either way a
        // new Lower is made. An Upper passed as target does cast, so its Lower part is filled in
        // place.
        auto* copy = dynamic_cast<Lower*>(target);
        if (!copy)
            copy = new Lower;
        copy->code = code;
        copy->unstored = unstored;
        recordClone(map, this, copy);
        return copy;
    }
    int32_t code = 0;
    // Left out of the field list below, so a copy holding the source's 8 proves that Lower::clone
    // ran.
    int32_t unstored = 0;
    ZEFA_STORAGE_INLINE(Lower, IStorage)
    ZEFA_ATTR(int32_t, code, code)
    ZEFA_STORAGE_END
};

class Upper : public Lower, public virtual tIQualified<double> {
public:
    std::string typeId() const override { return "Upper"; }
    Root* clone(CloneMap* map, Root* target) const override { return cloneFromFields(*this, map, target); }

    Ptr<Root> firstRef() const { return Ptr<Root>(first.get()); }
    // A value of the wrong class clears first and returns false. Null also clears it but returns
    // true, because emptying the reference is a valid request.
    bool setFirstRef(const Ptr<Root>& value) {
        first = dynamic_cast<Part*>(value.get());
        return !value || first;
    }
    // Counts its calls, so a test can tell whether a clone ended with initialisation: 0 after the
    // plain form, 1 after Completed's.
    bool initStorage() override {
        ++initialised;
        return true;
    }

    std::string name;
    uint32_t sides[3] = {0, 0, 0};
    Ptr<Part> first;
    Ptr<Part> second;
    std::list<Ptr<Part>> parts;
    std::list<uint32_t> counts;
    int initialised = 0;

    ZEFA_STORAGE_INLINE(Upper, Lower)
    ZEFA_ATTR(std::string, name, name)
    ZEFA_ARRAY(uint32_t, sides, sides)
    ZEFA_FUNC(Ptr<Root>, first, firstRef, setFirstRef)
    ZEFA_REF(Part, second, second)
    ZEFA_LIST(std::list<Ptr<Part>>, parts, self->parts)
    ZEFA_LIST(std::list<uint32_t>, counts, self->counts)
    ZEFA_STORAGE_END
};

class Completed : public Upper {
public:
    std::string typeId() const override { return "Completed"; }
    // The counter is not a declared field and is not copied, so the 1 seen in the copy comes from
    // this ending alone.
    Root* clone(CloneMap* map, Root* target) const override {
        return cloneFromFields<Completed, CloneEnd::initialised>(*this, map, target);
    }
    ZEFA_STORAGE_INLINE(Completed, Upper)
    ZEFA_STORAGE_END
};

class Abstract : public virtual IStorage {
public:
    // Being pure virtual, this leaves clone with nothing to create when no target is given, so it
    // returns null.
    virtual void shape() const = 0;
    Root* clone(CloneMap* map, Root* target) const override { return cloneFromFields(*this, map, target); }
    int32_t level = 0;
    ZEFA_STORAGE_INLINE(Abstract, IStorage)
    ZEFA_ATTR(int32_t, level, level)
    ZEFA_STORAGE_END
};

class Concrete : public Abstract {
public:
    void shape() const override {}
};

Ptr<Upper> filledUpper() {
    Ptr<Upper> source(new Upper);
    source->code = 7;
    source->unstored = 8;
    source->name = "upper";
    source->sides[0] = 1;
    source->sides[1] = 2;
    source->sides[2] = 3;
    Ptr<Part> shared(new Part);
    shared->size = 5;
    source->first = shared;
    source->second = shared;
    // The null in the middle must survive as an element, and the last Part, held nowhere else,
    // must get a copy of its own.
    source->parts = {shared, nullptr, Ptr<Part>(new Part)};
    source->counts = {4, 5};
    source->setQuality(0.5);
    source->setQualityCount(2);
    // Loggers are not cloned: the copy must point at this same object.
    source->attached = Ptr<ILogger>(new testsupport::RecordingLogger);
    return source;
}

// Every kind of field, the base's own copy, the base state, and a part held four times copied once.
TEST(FieldCloneTest, CopiesFieldsBaseCopyAndSharing) {
    const Ptr<Upper> source = filledUpper();
    for (bool intoTarget : {false, true}) {
        SCOPED_TRACE(intoTarget ? "into a target" : "anew");
        CloneMap map;
        // The second pass hands over an existing Upper, which must be filled and returned, not
        // replaced.
        Ptr<Upper> target(intoTarget ? new Upper : nullptr);
        Ptr<Upper> copy(dynamic_cast<Upper*>(source->clone(&map, target.get())));
        ASSERT_TRUE(copy);
        if (intoTarget) {
            EXPECT_EQ(copy, target);
        }
        EXPECT_EQ(map[source.get()], copy.get());
        EXPECT_EQ(copy->name, "upper");
        EXPECT_EQ(copy->sides[2], 3u);
        EXPECT_EQ(copy->code, 7);
        EXPECT_EQ(copy->unstored, 8);
        EXPECT_EQ(copy->counts, (std::list<uint32_t>{4, 5}));
        ASSERT_TRUE(copy->first);
        EXPECT_NE(copy->first, source->first);
        EXPECT_EQ(copy->first->size, 5);
        EXPECT_EQ(copy->second, copy->first);
        ASSERT_EQ(copy->parts.size(), 3u);
        EXPECT_EQ(copy->parts.front(), copy->first);
        EXPECT_FALSE(*std::next(copy->parts.begin()));
        EXPECT_NE(copy->parts.back(), source->parts.back());
        EXPECT_EQ(copy->getQuality(), 0.5);
        EXPECT_EQ(copy->qualityCount(), 2);
        EXPECT_EQ(copy->attached, source->attached);
        EXPECT_EQ(copy->initialised, 0);
    }
}

TEST(FieldCloneTest, EndsAndEdges) {
    // Without a map a part held twice is still copied once.
    const Ptr<Upper> source = filledUpper();
    Ptr<Upper> copy(dynamic_cast<Upper*>(source->clone(nullptr, nullptr)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->first, copy->second);

    // Copied into itself nothing changes.
    CloneMap map;
    // Source and target lists are the same object here, so emptying the target before reading
    // would lose the three parts.
    EXPECT_EQ(source->clone(&map, source.get()), source.get());
    EXPECT_EQ(source->first, source->second);
    EXPECT_EQ(source->parts.size(), 3u);

    // A target of another class is left alone.
    Ptr<Part> other(new Part);
    // The Part cannot hold Upper's fields, so a new object comes back, and fresh takes hold of it.
    Ptr<Root> fresh(source->clone(nullptr, other.get()));
    EXPECT_NE(fresh.get(), other.get());
    EXPECT_TRUE(dynamic_cast<Upper*>(fresh.get()));

    // The completed form ends as a read does.
    Ptr<Completed> completed(new Completed);
    Ptr<Completed> completedCopy(dynamic_cast<Completed*>(completed->clone(nullptr, nullptr)));
    ASSERT_TRUE(completedCopy);
    EXPECT_EQ(completedCopy->initialised, 1);

    // An abstract part copies into a subclass's object only.
    Ptr<Concrete> concrete(new Concrete);
    concrete->level = 4;
    EXPECT_FALSE(concrete->Abstract::clone(nullptr, nullptr));
    Ptr<Concrete> into(new Concrete);
    // With a Concrete to write into, Abstract's own field can be copied, so level goes from 0 to
    // 4.
    EXPECT_EQ(concrete->Abstract::clone(nullptr, into.get()), into.get());
    EXPECT_EQ(into->level, 4);
}

} // namespace
