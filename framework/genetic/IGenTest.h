#pragma once
// One test of the genetic optimiser; only the tester that made it knows what it holds.

#include "framework/object/Root.h"

#include <string>

namespace ZEFA::GEN {

class IGenTest : public virtual Root {
public:
    // Names the test for people (progress lines); empty by default.
    virtual std::string label() const { return std::string(); }
};

} // namespace ZEFA::GEN
