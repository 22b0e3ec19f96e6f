// Classes whose table layout other binaries rely on keep their operations at the stated slots.

#include "base/FLock.h"
#include "base/FThread.h"

#include "tests/support/VtableSlot.h"

#include <gtest/gtest.h>

using namespace Ostrel;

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
