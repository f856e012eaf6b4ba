/*
 * Opens the armoury screen in a rig, taps its buttons and compares what shows, what is stored and
 * which gun is chosen. Two things carry state between steps and visits: the stored progress keys
 * and the static Guns_Selection::g_no. A test that needs a certain start therefore sets both
 * before Open. Browsing to the next or previous gun finishes only after a short wait, so tests run
 * frames between such a tap and their checks. Tables of cases cover buying, browsing and double
 * taps, and two shared helpers state what an owned and a locked gun look like.
 */
#include "armoury/Guns_Selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArmouryRig.h"
#include "core/ProgressKeys.h"
#include "platform/base/LogCapture.h"

namespace {

using armoury::Guns_Selection;
using core::ProgressKeys;
using testing_support::ArmouryRig;

// Builds the key from the number, so gun 3 gives "Gun3" and a case table can name guns by index.
std::string GunKey(int gun) {
  return "Gun" + std::to_string(gun);
}

// The indices of the models and details panels that show.
std::vector<int> Shown(ArmouryRig& rig, const char* prefix) {
  // The indices come out in rising order, so comparing with a one-element list checks two things
  // at once: the expected panel shows and no other does. With panels 1 and 3 active the result is
  // {1, 3}, which fails against {1}.
  std::vector<int> shown;
  for (int g = 0; g < scenes::kArmouryGuns; ++g) {
    if (rig.Active(prefix + std::to_string(g))) shown.push_back(g);
  }
  return shown;
}

// An owned gun swaps the buy button for the select button, and its price text must be empty, not
// just covered.
void ExpectOwnedState(ArmouryRig& rig) {
  EXPECT_FALSE(rig.Active("GunsBuy"));
  EXPECT_TRUE(rig.Active("Selectbtn"));
  EXPECT_FALSE(rig.Active("LockImage"));
  EXPECT_EQ(rig.TextOf("CashRequired"), "");
}

// The price is compared as displayed, such as "$15,000": no space and a thousands comma, unlike
// the cash label, which reads "$ 4321".
void ExpectLockedState(ArmouryRig& rig, const std::string& price) {
  EXPECT_TRUE(rig.Active("GunsBuy"));
  EXPECT_FALSE(rig.Active("Selectbtn"));
  EXPECT_TRUE(rig.Active("LockImage"));
  EXPECT_EQ(rig.TextOf("CashRequired"), price);
}

TEST(Guns_SelectionTest, OpensOnTheChosenGunWithTheStoredCash) {
  ArmouryRig rig;
  rig.Store(ProgressKeys::cashin, 4321);
  // Has to be set before Open, because the screen picks the model and the details panel to show
  // from it while opening.
  Guns_Selection::g_no = 2;
  rig.Open();
  EXPECT_TRUE(rig.Active("GunsPrefebs"));
  EXPECT_EQ(rig.TextOf("Cash"), "$ 4321");
  EXPECT_EQ(Shown(rig, "GunModel"), std::vector<int>{2});
  EXPECT_EQ(Shown(rig, "GunDetails"), std::vector<int>{2});
}

// One tap on the buy button. For a purchase, cashAfter is cash minus the price: gun 3 costs 25000,
// so 30000 leaves 5000. For a refusal or an owned gun it equals cash.
struct BuyCase {
  const char* name;
  int gun;
  int cash;
  int ownedBefore;  // the gun's stored key before the tap
  bool bought;
  int cashAfter;
};

// GoogleTest finds this overload by the argument's namespace and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const BuyCase& c, std::ostream* out) {
  *out << c.name;
}

class BuyTest : public testing::TestWithParam<BuyCase> {};

// The screen opens on the gun with the buy button as the scene left it.
TEST_P(BuyTest, TheBuyButtonChargesOnlyForAGunOnSaleAndNotYetOwned) {
  const BuyCase& c = GetParam();
  ArmouryRig rig;
  rig.Store(ProgressKeys::cashin, c.cash);
  // Gun 0 gets no key here, so its ownership is neither stored now nor compared after the tap.
  if (c.gun > 0) rig.Store(GunKey(c.gun), c.ownedBefore);
  Guns_Selection::g_no = c.gun;
  rig.Open();
  rig.Click(*rig.armoury.buy);

  // The stored amount and the label are checked separately, so a charge that reaches one but not
  // the other fails.
  EXPECT_EQ(rig.Stored(ProgressKeys::cashin), c.cashAfter);
  EXPECT_EQ(rig.TextOf("Cash"), "$ " + std::to_string(c.cashAfter));
  if (c.gun > 0) {
    // A purchase writes exactly 1; otherwise the key must keep the value it had.
    EXPECT_EQ(rig.Stored(GunKey(c.gun)), c.bought ? 1 : c.ownedBefore);
  }
  EXPECT_EQ(rig.Active("PurchasedText"), c.bought);
  // A stored 2 does not count as owned: gun 4 holding 2 is charged its full 30000 and ends with a
  // stored 1.
  const bool alreadyOwned = c.ownedBefore == 1;
  // The low cash message answers any refused tap on a gun not owned, not just a lack of money: gun
  // 0 with 1000000 is refused and the message still shows.
  EXPECT_EQ(rig.Active("LowCashText"), !c.bought && !alreadyOwned);
  if (c.bought || alreadyOwned) ExpectOwnedState(rig);
}

// The pairs 14999 and 15000, and 49999 and 50000, sit on both sides of a price and show that the
// exact amount is enough.
INSTANTIATE_TEST_SUITE_P(
    Guns, BuyTest,
    testing::Values(BuyCase{"Gun1Short", 1, 14999, 0, false, 14999},
                    BuyCase{"Gun1Exact", 1, 15000, 0, true, 0},
                    BuyCase{"Gun3WithChange", 3, 30000, 0, true, 5000},
                    BuyCase{"Gun5Short", 5, 49999, 0, false, 49999},
                    BuyCase{"Gun5Exact", 5, 50000, 0, true, 0},
                    BuyCase{"Gun0NeverSold", 0, 1000000, 0, false, 1000000},
                    BuyCase{"Gun6NeverSold", 6, 1000000, 0, false, 1000000},
                    BuyCase{"Gun2AlreadyOwnedIsFree", 2, 30000, 1, false, 30000},
                    BuyCase{"Gun4HoldingTwoIsNotOwned", 4, 30000, 2, true, 0}),
    [](const testing::TestParamInfo<BuyCase>& info) { return std::string(info.param.name); });

// One tap on next or previous. The sound count and the log line tell a wrap at the end of the list
// from an ordinary step, since each path writes its own text with the new index at its end.
struct BrowseCase {
  const char* name;
  int from;
  bool next;
  int to;
  int clickSounds;
  const char* logLine;
};

void PrintTo(const BrowseCase& c, std::ostream* out) {
  *out << c.name;
}

class BrowseTest : public testing::TestWithParam<BrowseCase> {};

TEST_P(BrowseTest, StepsOrWrapsAndShowsOneGun) {
  const BrowseCase& c = GetParam();
  ArmouryRig rig;
  Guns_Selection::g_no = c.from;
  rig.Open();
  // Capturing starts after Open, so lines written while opening stay out and the log must hold
  // exactly the one line of the tap.
  platform::LogCapture log;
  rig.Click(c.next ? *rig.armoury.next : *rig.armoury.previous);
  rig.test.Frames(1);  // the step waits a moment

  EXPECT_EQ(Guns_Selection::g_no, c.to);
  EXPECT_EQ(Shown(rig, "GunModel"), std::vector<int>{c.to});
  EXPECT_EQ(Shown(rig, "GunDetails"), std::vector<int>{c.to});
  EXPECT_EQ(rig.ClickSounds(), c.clickSounds);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{c.logLine});
}

// The previous button plays one click sound whether it wraps or steps, while the next button plays
// none in either case.
INSTANTIATE_TEST_SUITE_P(
    Guns, BrowseTest,
    testing::Values(BrowseCase{"NextFromLastWrapsSilently", 5, true, 0, 0, "Next Gun no0"},
                    BrowseCase{"PreviousFromFirstWrapsWithAClick", 0, false, 5, 1, "Prev Gun no5"},
                    BrowseCase{"Next", 2, true, 3, 0, "NextGun Gun no IEnumerator3"},
                    BrowseCase{"Previous", 2, false, 1, 1, "Prev Gun no IEnumerator1"}),
    [](const testing::TestParamInfo<BrowseCase>& info) { return std::string(info.param.name); });

// Walks 0, 1, 2, back to 0 and round to 5 with only gun 2 stored as owned. Gun 0 must read as
// owned although no key was stored for it.
TEST(Guns_SelectionTest, BrowsingShowsTheLockedOrOwnedState) {
  ArmouryRig rig;
  rig.Store(ProgressKeys::Gun2, 1);
  rig.Open();
  rig.Click(*rig.armoury.next);
  rig.test.Frames(1);
  ExpectLockedState(rig, "$15,000");
  rig.Click(*rig.armoury.next);
  rig.test.Frames(1);
  ExpectOwnedState(rig);
  rig.Click(*rig.armoury.previous);
  rig.Click(*rig.armoury.previous);
  rig.test.Frames(1);
  EXPECT_EQ(Guns_Selection::g_no, 0);
  ExpectOwnedState(rig);
  rig.Click(*rig.armoury.previous);
  // No frame is run before this check: the wrap from gun 0 to gun 5 is complete when Click
  // returns, unlike a step, which waits.
  ExpectLockedState(rig, "$50,000");
}

struct DoubleTapCase {
  const char* name;
  int from;
  bool next;
  int to;
};

void PrintTo(const DoubleTapCase& c, std::ostream* out) {
  *out << c.name;
}

class DoubleTapTest : public testing::TestWithParam<DoubleTapCase> {};

// Frames a tenth of the browse wait apart: the second tap lands while the
// first one's step still waits.
TEST_P(DoubleTapTest, ASecondTapWhileAStepWaitsStaysInTheList) {
  const DoubleTapCase& c = GetParam();
  // Two taps with this frame length use up about a fifth of the wait, so the first step cannot
  // finish between them.
  constexpr double kShortFrame = Guns_Selection::kBrowseWait / 10;
  ArmouryRig rig;
  Guns_Selection::g_no = c.from;
  rig.Open();
  platform::Button& button = c.next ? *rig.armoury.next : *rig.armoury.previous;
  rig.Click(button, kShortFrame);
  rig.Click(button, kShortFrame);
  // Frames of the default length let both waiting steps run to their end.
  rig.test.Frames(2);

  EXPECT_EQ(Guns_Selection::g_no, c.to);
  EXPECT_EQ(Shown(rig, "GunModel"), std::vector<int>{c.to});
  EXPECT_EQ(Shown(rig, "GunDetails"), std::vector<int>{c.to});
}

// Both taps count and the index is kept in range at the time a step runs: 4 goes to 5 and then 0,
// 1 goes to 0 and then 5, and 1 goes to 3 inside the list.
INSTANTIATE_TEST_SUITE_P(Guns, DoubleTapTest,
                         testing::Values(DoubleTapCase{"NextPastTheLast", 4, true, 0},
                                         DoubleTapCase{"PreviousPastTheFirst", 1, false, 5},
                                         DoubleTapCase{"NextInside", 1, true, 3}),
                         [](const testing::TestParamInfo<DoubleTapCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(Guns_SelectionTest, SelectingAGunShowsItsStateAndDetailsOnly) {
  ArmouryRig rig;
  rig.Store(ProgressKeys::Gun5, 1);
  rig.Open();
  rig.Click(*rig.armoury.gunButtons[5]);
  EXPECT_EQ(Guns_Selection::g_no, 5);
  ExpectOwnedState(rig);
  EXPECT_EQ(Shown(rig, "GunDetails"), std::vector<int>{5});
  EXPECT_EQ(Shown(rig, "GunModel"), std::vector<int>{0});  // the models stay
  EXPECT_EQ(rig.ClickSounds(), 1);

  rig.Click(*rig.armoury.gunButtons[3]);
  ExpectLockedState(rig, "$25,000");
  EXPECT_EQ(Shown(rig, "GunDetails"), std::vector<int>{3});
}

// "Owned" is a stored 1 wherever it is checked: on a browse step, on a gun
// button and on the select button.
TEST(Guns_SelectionTest, EveryCheckReadsOnlyAStoredOneAsOwned) {
  enum class Entry { Browse, GunButton, SelectButton };
  for (int stored : {0, 1, 2, -1}) {
    for (Entry entry : {Entry::Browse, Entry::GunButton, Entry::SelectButton}) {
      SCOPED_TRACE("stored " + std::to_string(stored) + ", entry " +
                   std::to_string(static_cast<int>(entry)));
      ArmouryRig rig;
      rig.Store(ProgressKeys::Gun3, stored);
      // Browsing starts one gun earlier, so that the tap on next lands on gun 3 like the other two
      // entries.
      Guns_Selection::g_no = entry == Entry::Browse ? 2 : 3;
      rig.Open();
      switch (entry) {
        case Entry::Browse:
          rig.Click(*rig.armoury.next);
          rig.test.Frames(1);
          break;
        case Entry::GunButton:
          rig.Click(*rig.armoury.gunButtons[3]);
          break;
        case Entry::SelectButton:
          rig.Click(*rig.armoury.select);  // still showing, as the scene left it
          break;
      }
      // The checks below describe gun 3, so they mean nothing if the entry ended on another gun.
      ASSERT_EQ(Guns_Selection::g_no, 3);
      if (stored == 1) {
        ExpectOwnedState(rig);
      } else {
        ExpectLockedState(rig, "$25,000");
      }
      // The choice is static and not part of the rig, so it is put back to 0 by hand.
      Guns_Selection::g_no = 0;
    }
  }
}

// The second tap, 1.5 seconds after the first, must not restart the timer. The message is still
// there at 2.95 seconds and gone at 3.05; a restarted timer would keep it until about 4.5.
TEST(Guns_SelectionTest, TheMessageHidesThreeSecondsAfterTheFirstTap) {
  ArmouryRig rig;
  Guns_Selection::g_no = 1;
  rig.Open();
  rig.Click(*rig.armoury.buy);
  const double firstTap = rig.test->time().timeAsDouble();
  EXPECT_TRUE(rig.Active("LowCashText"));
  rig.Seconds(1.5);
  rig.Click(*rig.armoury.buy);
  // The rest of the wait is worked out from the clock, because the second tap takes time of its
  // own.
  rig.Seconds(firstTap + 2.95 - rig.test->time().timeAsDouble());
  EXPECT_TRUE(rig.Active("LowCashText"));
  rig.Seconds(0.1);
  EXPECT_FALSE(rig.Active("LowCashText"));
}

// Buying gun 1 leaves 20000 - 15000 = 5000. The second Open uses the same rig, so the stored keys
// and the choice carry over.
TEST(Guns_SelectionTest, AGunBoughtIsOwnedOnTheNextVisit) {
  ArmouryRig rig;
  rig.Store(ProgressKeys::cashin, 20000);
  rig.Open();
  rig.Click(*rig.armoury.next);
  rig.test.Frames(1);
  rig.Click(*rig.armoury.buy);
  rig.Leave();
  EXPECT_EQ(Guns_Selection::g_no, 1);

  rig.Open();
  EXPECT_EQ(rig.TextOf("Cash"), "$ 5000");
  EXPECT_EQ(Shown(rig, "GunModel"), std::vector<int>{1});
  // Opening leaves the buttons as the scene set them; tapping the gun's button is what makes the
  // screen read ownership again.
  rig.Click(*rig.armoury.gunButtons[1]);
  ExpectOwnedState(rig);
  rig.Click(*rig.armoury.buy);  // hidden: the tap reaches nothing
  EXPECT_EQ(rig.Stored(ProgressKeys::cashin), 5000);
}

struct LeaveCase {
  const char* name;
  std::vector<int> owned;
  std::vector<int> taps;  // gun buttons in order; -1 is the next button
  int chosenAfter;
};

// Leaving on a locked gun falls back to the owned gun visited last, not to the highest one. In the
// last case the taps 2, 0, 1 end on locked gun 1, and the choice goes back to 0, not 2.
TEST(Guns_SelectionTest, LeavingOnAGunNotOwnedKeepsTheLastOwnedOne) {
  const std::vector<LeaveCase> cases{
      {"OnGun0ThenNext", {}, {-1}, 0},
      {"OwnedGun2ThenNext", {2}, {2, -1}, 2},
      {"OwnedGun5ThenLockedGun3", {5}, {5, 3}, 5},
      {"OnOwnedGun4", {4}, {4}, 4},
      {"BackToGun0", {2}, {2, 0, 1}, 0},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    ArmouryRig rig;
    for (int gun : c.owned) rig.Store(GunKey(gun), 1);
    rig.Open();
    for (int tap : c.taps) {
      rig.Click(tap < 0 ? *rig.armoury.next : *rig.armoury.gunButtons[tap]);
      // Lets a step started by the next button finish, so that Leave happens on the gun it leads
      // to.
      rig.test.Frames(1);
    }
    rig.Leave();
    EXPECT_EQ(Guns_Selection::g_no, c.chosenAfter);
    // The cases open without choosing a gun, so the static goes back to 0, the gun they are meant
    // to start from.
    Guns_Selection::g_no = 0;
  }
}

}  // namespace
