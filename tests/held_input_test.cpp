#include "platform/held_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/test_port.h"

namespace System::Windows::Forms {
namespace {

// The held-input rule on a port that only records what it is asked to do. Items are named, and
// handing one on writes its name to the log.
class HeldInputTest : public testing::Test {
 protected:
  HeldInputTest() { TestPort::Calls() = {}; }
  // Whatever a test leaves is dropped, and the port stops taking input.
  ~HeldInputTest() override { HeldInput::Release(false); }

  HeldItem input(const std::string& name, const void* mergeKey = nullptr) {
    return {[this, name] { log_.push_back(name); }, mergeKey};
  }
  void click(const std::string& name, const void* owner = nullptr) {
    HeldInput::Click([this, name] { log_.push_back(name); }, owner);
  }

  std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(HeldInputTest, WhatComesDuringWorkWaitsThenComesBackInOrderFromTheLoop) {
  HeldInput::Hold();
  EXPECT_TRUE(HeldInput::MustWait());
  HeldInput::Add(input("key"));
  click("click");
  HeldInput::Add(input("mouse"));
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(HeldInput::Count(), 3u);

  HeldInput::Release(true);
  EXPECT_TRUE(log_.empty()) << "handed on inside the work's end, not from the loop";
  EXPECT_EQ(TestPort::Calls().wakes, 1);
  HeldInput::Replay();
  EXPECT_EQ(log_, (Log{"key", "click", "mouse"}));
  EXPECT_EQ(HeldInput::Count(), 0u);
  // The port takes input from the work's start until what waited has been handed on.
  EXPECT_EQ(TestPort::Calls().taking, (std::vector<bool>{true, false}));
}

TEST_F(HeldInputTest, ClickWithNothingWaitingIsRaisedAtOnce) {
  EXPECT_FALSE(HeldInput::MustWait());
  click("click");
  EXPECT_EQ(log_, Log{"click"});
  EXPECT_EQ(TestPort::Calls().wakes, 0);
  EXPECT_TRUE(TestPort::Calls().taking.empty());
}

// Until the loop has handed on what waited, what comes next waits behind it.
TEST_F(HeldInputTest, NewerInputWaitsBehindWhatWaits) {
  HeldInput::Hold();
  HeldInput::Add(input("held"));
  HeldInput::Release(true);
  EXPECT_TRUE(HeldInput::MustWait());
  click("newer click");
  HeldInput::Add(input("newer key"));
  EXPECT_TRUE(log_.empty());
  HeldInput::Replay();
  EXPECT_EQ(log_, (Log{"held", "newer click", "newer key"}));
}

// An item that begins work: what waited behind it, and what came during that work, waits for
// the work's end, and nothing is handed on inside it.
TEST_F(HeldInputTest, ItemThatBeginsWorkLeavesTheRestForItsEnd) {
  HeldInput::Hold();
  HeldInput::Add({[this] {
    log_.push_back("work begins");
    HeldInput::Hold();
    click("click during the work");
    HeldInput::Add(input("key during the work"));
    log_.push_back("work ends");
    HeldInput::Release(true);
  }});
  HeldInput::Add(input("held behind"));
  HeldInput::Release(true);
  HeldInput::Replay();
  EXPECT_EQ(log_, (Log{"work begins", "work ends", "held behind", "click during the work",
                       "key during the work"}));
  EXPECT_EQ(HeldInput::Count(), 0u);
}

// While an item is handed on, what it sends on goes through at once, as the window system
// would have sent it: a mouse release raises its button's click there and then.
TEST_F(HeldInputTest, WhatAnItemSendsOnGoesThrough) {
  HeldInput::Hold();
  HeldInput::Add({[this] {
    log_.push_back("release");
    EXPECT_FALSE(HeldInput::MustWait());
    click("its click");
  }});
  HeldInput::Add(input("next"));
  HeldInput::Release(true);
  HeldInput::Replay();
  EXPECT_EQ(log_, (Log{"release", "its click", "next"}));
}

TEST_F(HeldInputTest, WorkEndingWithoutDeliveringDropsAll) {
  HeldInput::Hold();
  HeldInput::Add(input("key"));
  click("click");
  HeldInput::Release(false);
  EXPECT_EQ(HeldInput::Count(), 0u);
  EXPECT_EQ(TestPort::Calls().wakes, 0);
  EXPECT_EQ(TestPort::Calls().taking, (std::vector<bool>{true, false}));
  HeldInput::Replay();
  EXPECT_TRUE(log_.empty());
}

// A motion takes the place of the one just before it with the same key, and only that one.
TEST_F(HeldInputTest, MotionMergesIntoTheMotionJustBefore) {
  int overA = 0;
  int overB = 0;
  HeldInput::Hold();
  HeldInput::Add(input("a1", &overA));
  HeldInput::Add(input("a2", &overA));
  HeldInput::Add(input("a3", &overA));
  HeldInput::Add(input("b1", &overB));
  HeldInput::Add(input("a4", &overA));
  HeldInput::Add(input("press"));
  HeldInput::Add(input("a5", &overA));
  HeldInput::Add(input("a6", &overA));
  HeldInput::Release(true);
  HeldInput::Replay();
  EXPECT_EQ(log_, (Log{"a3", "b1", "a4", "press", "a6"}));
}

TEST_F(HeldInputTest, BeyondTheBoundTheNewestAreDropped) {
  HeldInput::Hold();
  for (std::size_t i = 0; i < HeldInput::kMostItems + 5; ++i) {
    HeldInput::Add(input(std::to_string(i)));
  }
  EXPECT_EQ(HeldInput::Count(), HeldInput::kMostItems);
  HeldInput::Release(true);
  HeldInput::Replay();
  ASSERT_EQ(log_.size(), HeldInput::kMostItems);
  EXPECT_EQ(log_.front(), "0");
  EXPECT_EQ(log_.back(), std::to_string(HeldInput::kMostItems - 1));
}

TEST_F(HeldInputTest, ItemsGoWithTheirControl) {
  int buttonA = 0;
  int buttonB = 0;
  HeldInput::Hold();
  click("a1", &buttonA);
  click("b1", &buttonB);
  HeldInput::Add(input("key"));
  click("a2", &buttonA);
  HeldInput::Forget(&buttonA);
  EXPECT_EQ(HeldInput::Count(), 2u);
  HeldInput::Release(true);
  HeldInput::Replay();
  EXPECT_EQ(log_, (Log{"b1", "key"}));
}

}  // namespace
}  // namespace System::Windows::Forms
