/*
 * Feeds faulty scene data to the loader and checks the text of the error that comes back. Most
 * cases sit in one table: a scene text goes through ErrorOf, which parses and builds it, and the
 * resulting line must contain the listed pieces, such as file, entity path, component and field.
 * The remaining tests cover what the table cannot: a template that fails twice, a tree built in
 * code that is too deep, and a scene whose failure ends in the log instead of an exception.
 */
#include <gmock/gmock.h>

#include "LoaderFixture.h"
#include "support/CaseName.h"

namespace tg::test {
namespace {

using ::testing::HasSubstr;

// A scene file with one entity "Base" holding one child "Gun", whose one
// component is `component`.
std::string WithComponent(const std::string& component) {
  // The text before the component is 75 characters long and one expected column depends on it. In
  // the 1e999 case the component adds 28 characters before the number and 5 for the number, so the
  // parser stops at 75 + 28 + 5 = 108. Changing the names or spaces here moves that column.
  return R"({"entities": [{"name": "Base", "children": [{"name": "Gun", "components": [)" + component + "]}]}]}";
}

struct ErrorCase {
  const char* name;
  std::string text;
  std::vector<std::string> says;  // every piece must be in the one error line
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter. The
// scene text is left out on purpose of length: one case holds 40000 brackets.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name << " (says " << ::testing::PrintToString(c.says) << ")"; }

// Joins the engine fixture with the table parameter. GoogleTest builds a new fixture for each
// case, so a template or resource touched by one case cannot affect the next.
class LoaderErrors : public LoaderTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(LoaderErrors, NameFileEntityComponentAndField) {
  const ErrorCase& c = GetParam();
  std::string error = ErrorOf(c.text);
  // ErrorOf gives an empty string when the scene builds, and then the checks below would have
  // nothing to look at. It catches DataError only, so the case with the breaking sound loader also
  // shows that the std::runtime_error was turned into a DataError.
  ASSERT_FALSE(error.empty()) << c.name << " loaded";
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  for (const std::string& piece : c.says) EXPECT_THAT(error, HasSubstr(piece)) << c.name;
}

// Ends without punctuation, since the cases continue it with a comma and the field. The path is
// built from the entity names in WithComponent, so the two must change together.
const std::string kGunAt = "errors.json: entity \"Base/Gun\", component \"Turret\"";

INSTANTIATE_TEST_SUITE_P(
    Table, LoaderErrors,
    ::testing::Values(
        ErrorCase{"unknown component", WithComponent(R"({"type": "Nope"})"),
                  {"errors.json: entity \"Base/Gun\", component \"Nope\": unknown component type"}},
        ErrorCase{"unknown field", WithComponent(R"({"type": "Turret", "dmg": 2})"),
                  {kGunAt + ", field \"dmg\": unknown field of Turret"}},
        ErrorCase{"wrong type", WithComponent(R"({"type": "Turret", "damage": "ten"})"),
                  {kGunAt + ", field \"damage\": expected a whole number, got \"ten\""}},
        ErrorCase{"wrong enum name", WithComponent(R"({"type": "Turret", "mode": "Sleep"})"),
                  {kGunAt + ", field \"mode\": expected one of \"Idle\" \"Patrol\" \"Attack\""}},
        ErrorCase{"wrong element of a list", WithComponent(R"({"type": "Turret", "waypoints": ["Base", 3]})"),
                  {kGunAt + ", field \"waypoints\": [1]: expected an entity path, got 3"}},
        ErrorCase{"run-time state set in the data", WithComponent(R"({"type": "Turret", "created": 1})"),
                  {kGunAt + ", field \"created\": \"created\" is run-time state"}},
        ErrorCase{"dangling reference", WithComponent(R"({"type": "Turret", "target": "Base/Nowhere"})"),
                  {kGunAt + ", field \"target\": no entity \"Base/Nowhere\" in this file"}},
        ErrorCase{"component reference to an entity without one",
                  WithComponent(R"({"type": "Turret", "partner": "Base"})"),
                  {kGunAt + ", field \"partner\": the entity at \"Base\" has no component"}},
        ErrorCase{"missing template", WithComponent(R"({"type": "Turret", "ammo": "Missing"})"),
                  {kGunAt + ", field \"ammo\": no template \"Missing\"", "templates/Missing.json does not exist"}},
        ErrorCase{"template with a wrong field", WithComponent(R"({"type": "Turret", "ammo": "WrongField"})"),
                  {kGunAt + ", field \"ammo\": ",
                   "templates/WrongField.json: entity \"WrongField/Barrel\", component \"Turret\", field \"damage\": "
                   "expected a whole number, got \"lots\""}},
        ErrorCase{"missing resource", WithComponent(R"({"type": "Turret", "sound": "Hush"})"),
                  {kGunAt + ", field \"sound\": no resource named \"Hush\""}},
        ErrorCase{"resource whose loader breaks", WithComponent(R"({"type": "Turret", "sound": "Broken"})"),
                  {kGunAt + ", field \"sound\": the decoder broke"}},
        ErrorCase{"malformed template", WithComponent(R"({"type": "Turret", "ammo": "Malformed"})"),
                  {kGunAt + ", field \"ammo\": ", "templates/Malformed.json:3:29: syntax error"}},
        ErrorCase{"malformed scene", "{\"entities\": [\n  {\"name\": \"Base\",\n   \"tag\" \"x\"}\n]}",
                  {"errors.json:3:12: syntax error"}},
        ErrorCase{"component without a type", WithComponent(R"({"damage": 2})"),
                  {"errors.json: entity \"Base/Gun\", component \"[0]\": missing \"type\""}},
        ErrorCase{"enabled that is not a flag", WithComponent(R"({"type": "Turret", "enabled": 1})"),
                  {kGunAt + ", field \"enabled\": expected true or false, got 1"}},
        ErrorCase{"unknown layer name", R"({"entities": [{"name": "Base", "layer": "Lava"}]})",
                  {"errors.json: entity \"Base\", field \"layer\": no layer is named \"Lava\""}},
        ErrorCase{"layer out of range", R"({"entities": [{"name": "Base", "layer": 32}]})",
                  {"errors.json: entity \"Base\", field \"layer\": layer 32 is not in 0..31"}},
        ErrorCase{"wrong placement", R"({"entities": [{"name": "Base", "position": [1, 2]}]})",
                  {"errors.json: entity \"Base\", field \"position\": expected [x, y, z]"}},
        ErrorCase{"unknown entity key", R"({"entities": [{"name": "Base", "colour": "red"}]})",
                  {"errors.json: entity \"Base\": unknown key \"colour\""}},
        ErrorCase{"entity that is not an object", R"({"entities": [{"name": "Base", "children": [7]}]})",
                  {"errors.json: entity \"Base/[0]\": expected an entity"}},
        ErrorCase{"unknown key of the scene file", R"({"entities": [], "lights": []})",
                  {"errors.json: unknown key \"lights\""}},
        ErrorCase{"number no double holds", WithComponent(R"({"type": "Turret", "range": 1e999})"),
                  {"errors.json:1:108: the number is too large (1e999)"}},
        ErrorCase{"whole number beyond its type", WithComponent(R"({"type": "Turret", "damage": 99999999999})"),
                  {kGunAt + ", field \"damage\": expected a whole number from -2147483648 to 2147483647, got "
                            "99999999999"}},
        ErrorCase{"number beyond float", WithComponent(R"({"type": "Turret", "range": -1e300})"),
                  {kGunAt + ", field \"range\": expected a number within +-3.4e38, got -1e+300"}},
        ErrorCase{"placement beyond float", R"({"entities": [{"name": "Base", "position": [0, 1e39, 0]}]})",
                  {"errors.json: entity \"Base\", field \"position\": expected [x, y, z] of numbers within +-3.4e38"}},
        ErrorCase{"entities nested without end", std::string(20000, '[') + std::string(20000, ']'),
                  {"errors.json:1:129: nested deeper than 128 objects and lists"}},
        ErrorCase{"wrongly typed value nested deep", WithComponent(R"({"type": "Turret", "damage": )" +
                                                                   std::string(100, '[') + std::string(100, ']') + "}"),
                  {kGunAt + ", field \"damage\": expected a whole number, got [[[[[[[[[["}},
        ErrorCase{"template holding an instance of itself",
                  R"({"entities": [{"name": "Base", "template": "Ouroboros"}]})",
                  {"errors.json: entity \"Base\": ",
                   "templates instance each other in a cycle: \"Ouroboros\" -> \"Ouroboros\""}},
        ErrorCase{"templates instancing each other", R"({"entities": [{"name": "Base", "template": "Ping"}]})",
                  {"errors.json: entity \"Base\": ",
                   "templates instance each other in a cycle: \"Ping\" -> \"Pong\" -> \"Ping\""}}),
    testing_support::CaseName());

// The second attempt must fail like the first. A half-read template left in the library would be
// found there the next time, and the scene would load with it.
TEST_F(LoaderTest, AFailedTemplateRepeatsItsErrorAndIsNotKept) {
  std::string first = ErrorOf(WithComponent(R"({"type": "Turret", "ammo": "WrongField"})"));
  std::string second = ErrorOf(WithComponent(R"({"type": "Turret", "ammo": "WrongField"})"));
  EXPECT_EQ(first, second);
  EXPECT_FALSE(Loader().Templates().IsLoaded("WrongField"));
}

TEST_F(LoaderTest, ATreeTooDeepForTheStackIsAnErrorNotACrash) {
  // Built in code, the way no file can reach it past the parser's own limit,
  // and moved into the scene: the JSON library copies a tree recursively.
  Json root = Json::object();
  // Points at the innermost object so far. The arrays are not changed after their one element is
  // made, so the pointer stays valid while the next level is added below it.
  Json* at = &root;
  for (int depth = 0; depth < 10000; ++depth) {
    (*at)["children"] = Json::array({Json::object()});
    at = &(*at)["children"][0];
  }
  try {
    Loader().BuildScene("Deep", Json{{"entities", Json::array({std::move(root)})}}, "deep.json");
    ADD_FAILURE() << "a tree 10000 deep loaded";
  } catch (const DataError& e) {
    // The objects carry no name, so the path is made of the fallback name "Entity". The build must
    // stop at its own limit of 64 levels, far before level 10000.
    EXPECT_THAT(e.what(), HasSubstr("deep.json: entity \"Entity/Entity/"));
    EXPECT_THAT(e.what(), HasSubstr(": entities nested deeper than 64 levels"));
  }
}

TEST_F(LoaderTest, ASceneThatCannotLoadIsOneLogLineAndNoScene) {
  // Unlike BuildScene, which throws, LoadScene reports the failure in the log and returns null.
  EXPECT_EQ(Loader().LoadScene("Broken"), nullptr);
  // Stops here if the count is wrong, because log[0] is read next. The sink is set before the
  // loader is installed, so a count of one also means that the installation logged nothing.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_THAT(log[0], HasSubstr("scenes/Broken.json: entity \"Crate\", component \"Turret\", field \"target\": "
                                "no entity \"Crate/Lid\" in this file"));
}

}  // namespace
}  // namespace tg::test
