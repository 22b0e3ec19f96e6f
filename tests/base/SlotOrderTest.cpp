// Classes whose table layout other binaries rely on keep their operations at the stated slots.

#include "base/FLock.h"
#include "base/FThread.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using namespace Ostrel;

namespace {

// Both targets follow the Itanium C++ ABI: a pointer to a virtual member holds one more than
// the byte offset of the member's slot in the table.
template <class M> size_t slotOf(M member) {
    struct {
        uintptr_t ptr;
        ptrdiff_t adjust;
    } raw;
    static_assert(sizeof(member) == sizeof(raw));
    std::memcpy(&raw, &member, sizeof raw);
    return (raw.ptr - 1) / sizeof(void*);
}

} // namespace

TEST(SlotOrder, FThreadHasDestructorSetPriorityReservedRun) {
    // The destructor takes slots 0 and 1 (complete and deleting).
    EXPECT_EQ(slotOf(&FThread::setPriority), 2u);
    EXPECT_EQ(slotOf(&FThread::reserved), 3u);
    EXPECT_EQ(slotOf(&FThread::run), 4u);
}

TEST(SlotOrder, FLockStartsWithLockUnlockTryLock) {
    EXPECT_EQ(slotOf(&FLock::lock), 0u);
    EXPECT_EQ(slotOf(&FLock::unlock), 1u);
    EXPECT_EQ(slotOf(&FLock::tryLock), 2u);
}
