#pragma once
// A method that turns an input object into a new output object (handles in, handles out).

#include "framework/method/IMethod.h"
#include "framework/object/Ptr.h"

namespace ZEFA {

template <class In, class Out = In> class tITranslator : public virtual IMethod {
public:
    tITranslator() = default;
    tITranslator(const tITranslator&) = default;
    // Translators are not assigned to each other.
    tITranslator& operator=(const tITranslator&) = delete;

    virtual Ptr<Out> translate(const Ptr<In>& input) = 0;
};

} // namespace ZEFA
