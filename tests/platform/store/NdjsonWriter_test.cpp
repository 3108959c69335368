#include "platform/store/NdjsonWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "support/ScratchDir.h"

namespace tg {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing_support::ScratchDir;

class NdjsonWriterTest : public ::testing::Test {
 protected:
  NdjsonWriterTest() {
    log.SetEchoToStderr(false);
    log.StartCapture();
  }
  ScratchDir dir;
  Log log;
};

TEST_F(NdjsonWriterTest, AppendsOneObjectPerLineReadableAtOnce) {
  dir.Write("analytics.ndjson", "{\"run\":1}\n");
  NdjsonWriter writer(dir / "analytics.ndjson", log);
  EXPECT_TRUE(writer.Append({{"event", "progression"}, {"status", "Start"}, {"name", "level1"}}));
  EXPECT_TRUE(writer.Append({{"event", "publisher"}, {"level", 1}}));
  EXPECT_EQ(dir.Read("analytics.ndjson"),
            "{\"run\":1}\n"
            "{\"event\":\"progression\",\"name\":\"level1\",\"status\":\"Start\"}\n"
            "{\"event\":\"publisher\",\"level\":1}\n");
  EXPECT_THAT(log.TakeCaptured(), IsEmpty());
}

TEST_F(NdjsonWriterTest, RefusesNonObjects) {
  NdjsonWriter writer(dir / "analytics.ndjson", log);
  EXPECT_FALSE(writer.Append(nlohmann::json::array({1, 2})));
  EXPECT_THAT(log.TakeCaptured(), ElementsAre(HasSubstr("must be a JSON object")));
  EXPECT_THAT(dir.Files(), IsEmpty());
}

TEST_F(NdjsonWriterTest, UnopenableFileIsLoggedOnce) {
  NdjsonWriter writer(dir / "missing" / "analytics.ndjson", log);
  EXPECT_FALSE(writer.Append({{"a", 1}}));
  EXPECT_FALSE(writer.Append({{"a", 2}}));
  EXPECT_THAT(log.TakeCaptured(), ElementsAre(HasSubstr("cannot open")));
}

}  // namespace
}  // namespace tg
