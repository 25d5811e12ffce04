#pragma once
// The one registry of creator functions that turn a type name into a new object.

#include "framework/object/Ptr.h"

#include <string>
#include <vector>

namespace ZEFA {

using RootCreator = Ptr<Root> (*)(const std::string& typeName);

class RootFactory {
public:
    // Appends a creator; the same one may be registered twice.
    void registerCreator(RootCreator creator);
    // Asks the creators in registration order; the first non-empty handle wins.
    Ptr<Root> create(const std::string& typeName) const;
    // The registered creators, in registration order.
    const std::vector<RootCreator>& creators() const { return creators_; }

    // The program's one registry.
    static RootFactory& instance();

private:
    std::vector<RootCreator> creators_;
};

} // namespace ZEFA
