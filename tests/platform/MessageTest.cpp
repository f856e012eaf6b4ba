#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/LogCapture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MessageArgument.h"
#include "support/TestEngine.h"

namespace {

using platform::ComponentOperations;
using platform::GameObject;
using platform::MessageArgument;
using platform::SendMessageOptions;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::TestEngine;

// Notes each message it takes, under its object's name, and may remove an
// object when it does.
class Receiver : public platform::Cloneable<Receiver> {
 public:
  const ComponentOperations& Operations() const override {
    static const ComponentOperations table{
        {ComponentOperations::Op("ApplyDamage", &Receiver::ApplyDamage),
         ComponentOperations::Op("DoHit", &Receiver::DoHit),
         ComponentOperations::Op("Fly", &Receiver::Fly)}};
    return table;
  }
  void ApplyDamage(const MessageArgument& argument) {
    const float* damage = argument.AsFloat();
    journal->push_back(gameObject().name() + (damage ? " " + std::to_string(*damage) : " ?"));
    if (removes) world().RemoveNow(*removes);
  }
  void DoHit() { journal->push_back(gameObject().name() + " hit"); }
  platform::Routine Fly() {
    journal->push_back(gameObject().name() + " flew");
    co_return;
  }

  std::vector<std::string>* journal = nullptr;
  GameObject* removes = nullptr;
};

// Root <- Middle <- Leaf, a receiver on each.
struct Chain {
  Chain()
      : root(Add("Root", nullptr)), middle(Add("Middle", &root)), leaf(Add("Leaf", &middle)) {}

  GameObject& Add(const char* name, GameObject* parent) {
    GameObject& object =
        test->activeScene().CreateObject(name, parent ? &parent->transform() : nullptr);
    object.AddComponent<Receiver>().journal = &journal;
    return object;
  }
  static Receiver& ReceiverOf(GameObject& object) { return *object.GetComponent<Receiver>(); }

  std::vector<std::string> journal;
  TestEngine test;
  GameObject& root;
  GameObject& middle;
  GameObject& leaf;
};

class MessageTest : public testing::Test, protected Chain {};

TEST_F(MessageTest, TheMessageClimbsFromTheObjectToTheRootWithItsArgument) {
  ReceiverOf(leaf).SendMessageUpwards("ApplyDamage", 10.0f);
  EXPECT_THAT(journal, ElementsAre("Leaf 10.000000", "Middle 10.000000", "Root 10.000000"));

  journal.clear();
  middle.SendMessageUpwards("DoHit");  // a receiver without a parameter; never downwards
  EXPECT_THAT(journal, ElementsAre("Middle hit", "Root hit"));

  journal.clear();
  leaf.SendMessageUpwards("ApplyDamage", 3);  // not a float: the receiver sees none
  EXPECT_THAT(journal, ElementsAre("Leaf ?", "Middle ?", "Root ?"));
}

TEST(MessageSkipTest, InactiveObjectsAndDisabledComponentsAreSkippedButTheClimbGoesOn) {
  struct Case {
    const char* what;
    std::function<void(Chain&)> change;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"disabled on the leaf",
       [](Chain& t) { Chain::ReceiverOf(t.leaf).SetEnabled(false); },
       {"Middle 1.000000", "Root 1.000000"}},
      {"middle inactive, and the leaf with it",
       [](Chain& t) { t.middle.SetActive(false); },
       {"Root 1.000000"}},
      {"the leaf inactive", [](Chain& t) { t.leaf.SetActive(false); },
       {"Middle 1.000000", "Root 1.000000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Chain fresh;
    c.change(fresh);
    fresh.leaf.SendMessageUpwards("ApplyDamage", 1.0f);
    EXPECT_EQ(fresh.journal, c.expected);
  }
}

TEST_F(MessageTest, NoReceiverIsSilentUnlessOneIsRequired) {
  platform::LogCapture log;
  leaf.SendMessageUpwards("Unknown", 1.0f);
  leaf.SendMessageUpwards("Fly");  // a routine is not a receiver
  EXPECT_THAT(log.Lines(), IsEmpty());
  EXPECT_THAT(journal, IsEmpty());

  leaf.SendMessageUpwards("Unknown", 1.0f, SendMessageOptions::RequireReceiver);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("'Unknown' sent upwards from 'Leaf' reached no receiver"));

  // Receivers that are all switched off count as none.
  for (GameObject* object : {&leaf, &middle, &root}) ReceiverOf(*object).SetEnabled(false);
  leaf.SendMessageUpwards("ApplyDamage", 1.0f, SendMessageOptions::RequireReceiver);
  EXPECT_EQ(log.Count("'ApplyDamage' sent upwards from 'Leaf' reached no receiver"), 1);
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(MessageTest, AReceiverThatRemovesObjectsOfTheChainDoesNotBreakTheClimb) {
  // The leaf removes itself, leaving the chain; the climb still reaches its old parents.
  ReceiverOf(leaf).removes = &leaf;
  leaf.SendMessageUpwards("ApplyDamage", 2.0f);
  EXPECT_THAT(journal, ElementsAre("Leaf 2.000000", "Middle 2.000000", "Root 2.000000"));
  EXPECT_FALSE(leaf.IsAlive());

  // A removed parent gets nothing; the root above it still does.
  journal.clear();
  GameObject& other = Add("Other", &middle);
  ReceiverOf(other).removes = &middle;
  other.SendMessageUpwards("ApplyDamage", 2.0f);
  EXPECT_THAT(journal, ElementsAre("Other 2.000000", "Root 2.000000"));
}

TEST(MessageArgumentTest, ReadsOnlyAsTheTypeItHolds) {
  TestEngine test;
  GameObject& target = test->CreateObject("Target");
  const MessageArgument none, number(2.5f), count(4), text("DoHit"), object(target);
  EXPECT_TRUE(none.IsNone());
  EXPECT_EQ(*number.AsFloat(), 2.5f);
  EXPECT_EQ(number.AsInt(), nullptr);
  EXPECT_EQ(*count.AsInt(), 4);
  EXPECT_EQ(count.AsFloat(), nullptr);
  EXPECT_EQ(*text.AsText(), "DoHit");
  EXPECT_EQ(object.AsObject(), &target);
  EXPECT_EQ(text.AsObject(), nullptr);
  test->RemoveNow(target);
  EXPECT_EQ(object.AsObject(), nullptr);  // a removed object reads as absent
}

}  // namespace
