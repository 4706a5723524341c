#include "platform/virtualmemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

TEST(VirtualMemory, CommitPartOfAReservationThenDecommitAndRelease) {
  const std::size_t page = zt::VirtualPageSize();
  ASSERT_GE(page, 4096u);
  ASSERT_EQ(page & (page - 1), 0u);
  const std::size_t bytes = 16 * page;
  char* base = static_cast<char*>(zt::ReserveAddressSpace(bytes));
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(base) % page, 0u);

  // An unaligned range commits the pages it touches.
  char* part = base + 3 * page + 100;
  ASSERT_TRUE(zt::CommitMemory(part, page));
  EXPECT_EQ(part[0], 0) << "committed memory reads as zero";
  std::memset(base + 3 * page, 0x5A, 2 * page);
  EXPECT_EQ(base[5 * page - 1], 0x5A);

  ASSERT_TRUE(zt::DecommitMemory(base + 3 * page, 2 * page));
  ASSERT_TRUE(zt::CommitMemory(base + 3 * page, 2 * page));
  EXPECT_EQ(base[3 * page], 0) << "decommitted pages come back empty";

  EXPECT_TRUE(zt::ReleaseAddressSpace(base, bytes));
}

TEST(VirtualMemory, RejectsNullAndEmptyRequests) {
  EXPECT_EQ(zt::ReserveAddressSpace(0), nullptr);
  EXPECT_FALSE(zt::CommitMemory(nullptr, 10));
  EXPECT_FALSE(zt::DecommitMemory(nullptr, 10));
  EXPECT_FALSE(zt::ReleaseAddressSpace(nullptr, 10));
}

TEST(VirtualMemoryDeathTest, DecommittedPagesCannotBeTouched) {
  const std::size_t page = zt::VirtualPageSize();
  char* base = static_cast<char*>(zt::ReserveAddressSpace(page));
  ASSERT_NE(base, nullptr);
  ASSERT_TRUE(zt::CommitMemory(base, page));
  base[0] = 1;
  ASSERT_TRUE(zt::DecommitMemory(base, page));
  EXPECT_DEATH({ static_cast<volatile char*>(base)[0] = 2; }, "");
  zt::ReleaseAddressSpace(base, page);
}

}  // namespace
