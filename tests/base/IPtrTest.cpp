// Queries through IPtr: what a refused query leaves in its answer is neither used nor released.

#include "base/IPtr.h"

#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

class IProbe : public FUnknown {
public:
    static constexpr FUID iid{0x4F535452, 0x7E57, 0, 1};
};

// Counts references; answers IProbe as `result` says and writes itself either way.
class Probe : public IProbe {
public:
    explicit Probe(tresult result) : result_(result) {}
    tresult queryInterface(const FUID&, void** obj) override {
        *obj = static_cast<IProbe*>(this);
        if (result_ == kResultOk)
            ++refs;
        return result_;
    }
    uint32_t addRef() override { return ++refs; }
    uint32_t release() override { return --refs; }

    uint32_t refs = 1;

private:
    tresult result_;
};

} // namespace

TEST(IPtr, QueryKeepsTheAnswerOnlyOnSuccess) {
    Probe refusing(kNoInterface), falseAnswer(kResultFalse), offering(kResultOk);
    EXPECT_FALSE(queryPtr<IProbe>(&refusing));
    EXPECT_FALSE(queryPtr<IProbe>(&falseAnswer));
    EXPECT_EQ(refusing.refs, 1u);
    EXPECT_EQ(falseAnswer.refs, 1u);
    {
        IPtr<IProbe> p = queryPtr<IProbe>(&offering);
        EXPECT_EQ(p.get(), &offering);
        EXPECT_EQ(offering.refs, 2u);
    }
    EXPECT_EQ(offering.refs, 1u);
    EXPECT_FALSE(queryPtr<IProbe>(static_cast<Probe*>(nullptr)));
}

// Any call of the query kind, such as a service lookup, goes through queried().
TEST(IPtr, QueriedCallsKeepTheAnswerOnlyOnSuccess) {
    Probe left(kNoInterface);
    auto lookup = [&](tresult result) {
        return queried<IProbe>([&](void** out) {
            *out = static_cast<IProbe*>(&left);
            return result;
        });
    };
    EXPECT_FALSE(lookup(kNoInterface));
    EXPECT_EQ(left.refs, 1u);
    left.addRef(); // what a successful lookup hands out
    EXPECT_EQ(lookup(kResultOk).get(), &left);
    EXPECT_EQ(left.refs, 1u); // given back when the pointer went
}
