// Named messages: an operation name with no argument or one int, float or
// string, sent to every component of an entity.
#include <gmock/gmock.h>

#include "SceneFixture.h"

namespace tg::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Silent : public Component {
  TG_COMPONENT(Silent)
};
void Silent::Describe(TypeBuilder<Silent>& t) { t.Name("Silent"); }

class MessageTest : public SceneTest {
 protected:
  Probe& first = Add("item");
  Entity& entity = first.GetEntity();
  Probe& second = entity.AddComponent<Probe>();
};

TEST_F(MessageTest, EveryComponentThatAnswersWithTheRightArgumentReceives) {
  struct Case {
    std::string message;
    MessageArg arg;
    std::string received;  // empty: nobody is a receiver
  };
  const Case cases[] = {
      {"Ping", {}, "Ping"},
      {"Count", 1, "Count 1"},
      {"Scale", 2.5f, "Scale 2.500000"},
      {"Say", std::string("hello"), "Say hello"},
      {"Count", 1.0f, ""},              // a float is not an int
      {"Ping", 3, ""},                  // an argument the operation does not take
      {"Say", {}, ""},                  // a missing argument
      {"Upgrade", 1, ""},               // nobody declares it
  };
  entity.AddComponent<Silent>();
  for (const Case& c : cases) {
    first.received.clear();
    second.received.clear();
    entity.SendMessage(c.message, c.arg);
    std::vector<std::string> expected;
    if (!c.received.empty()) expected.push_back(c.received);
    EXPECT_EQ(first.received, expected) << c.message;
    EXPECT_EQ(second.received, expected) << c.message;
  }
  EXPECT_THAT(log, IsEmpty());  // not required: no receiver is fine
}

TEST_F(MessageTest, ARequiredMessageWithNoReceiverLogsOneLine) {
  entity.SendMessage("Remove", {}, true);
  entity.SendMessage("Count", std::string("x"), true);  // declared, but the argument does not fit
  entity.SendMessage("Ping", {}, true);
  EXPECT_THAT(log, ElementsAre("message \"Remove\" sent to \"item\" has no receiver",
                               "message \"Count\" sent to \"item\" has no receiver"));
  EXPECT_THAT(first.received, ElementsAre("Ping"));
}

TEST_F(MessageTest, ARemovedComponentNoLongerReceives) {
  entity.RemoveComponent(second);
  entity.SendMessage("Ping");
  EXPECT_THAT(first.received, ElementsAre("Ping"));
  EXPECT_THAT(second.received, IsEmpty());
}

class Grumpy : public Component {
  TG_COMPONENT(Grumpy)
 public:
  void Say(std::string) { throw Fault("no text child"); }
};
void Grumpy::Describe(TypeBuilder<Grumpy>& t) { t.Name("Grumpy").Message("Say", &Grumpy::Say); }

TEST_F(MessageTest, AFaultInAReceiverIsLoggedAndTheOthersStillReceive) {
  entity.AddComponent<Grumpy>();
  entity.AddComponent<Probe>();
  entity.SendMessage("Say", std::string("a"), true);
  EXPECT_THAT(log, ElementsAre("Grumpy on \"item\" during Say: no text child"));
  EXPECT_THAT(entity.GetComponents<Probe>()[2]->received, ElementsAre("Say a"));
}

}  // namespace
}  // namespace tg::test
