#pragma once
// Quality holder of a scored object: the running mean of the results given to it and their number.

#include "framework/object/Root.h"

#include <cstdint>

namespace ZEFA {

template <class Q> class tIQualified : public virtual Root {
public:
    virtual Q quality() const { return quality_; }
    // Averages one more result into the quality.
    virtual void addQuality(const Q& result) {
        if (count_ == 0) {
            quality_ = result;
        } else {
            const uint32_t next = count_ + 1;
            quality_ = static_cast<Q>((static_cast<long double>(count_) * static_cast<long double>(quality_) +
                                       static_cast<long double>(result)) /
                                      static_cast<long double>(next));
        }
        ++count_;
    }
    virtual void resetQuality() {
        quality_ = Q();
        count_ = 0;
    }
    virtual bool isQualified() const { return count_ > 0; }
    virtual Q getQuality() const { return quality_; }
    virtual uint32_t qualityCount() const { return count_; }
    // Restore a mean and its weight: later results continue the same average.
    virtual void setQuality(const Q& value) { quality_ = value; }
    virtual void setQualityCount(const uint32_t& count) { count_ = count; }

private:
    Q quality_ = Q();
    uint32_t count_ = 0;
};

} // namespace ZEFA
