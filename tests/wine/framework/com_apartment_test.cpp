// The settings dialog's thread is in a single-threaded COM apartment while a
// ComApartment lives, and out of it afterwards.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>

#include "com_apartment.h"

namespace {

// Whether the thread is in an apartment, and of which kind, found by asking
// for the multithreaded one (and leaving it again when that was granted).
HRESULT AskForMultithreaded() {
  const HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (SUCCEEDED(result)) CoUninitialize();
  return result;
}

TEST(ComApartment, TheThreadIsApartmentThreadedWhileItLivesAndLeavesAfter) {
  ASSERT_EQ(AskForMultithreaded(), S_OK) << "the test thread starts outside COM";
  {
    const ComApartment apartment;
    EXPECT_TRUE(apartment.entered());
    EXPECT_EQ(AskForMultithreaded(), RPC_E_CHANGED_MODE);
  }
  EXPECT_EQ(AskForMultithreaded(), S_OK);
}

TEST(ComApartment, InsideAnotherKindOfApartmentItChangesNothing) {
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  {
    const ComApartment apartment;
    EXPECT_FALSE(apartment.entered());
  }
  // Still multithreaded: asking again only counts up.
  EXPECT_EQ(AskForMultithreaded(), S_FALSE);
  CoUninitialize();
}

}  // namespace
