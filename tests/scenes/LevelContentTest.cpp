/*
 * Feeds level text to LevelContent and checks either the error lines or the records that come
 * back. Content builds a file of forty small valid levels and can swap one entry for damaged text,
 * so a table case spells out only the part it is about and any error it expects has one cause to
 * look for. The table searches the errors for one expected piece of text, while the later tests
 * demand an exact list or an empty one. The last two tests go through Load, with a path that does
 * not exist and with the shipped file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "scenes/CityLayout.h"
#include "scenes/LevelContent.h"

namespace scenes {
namespace {

using testing::Contains;
using testing::HasSubstr;

// Broken and the expected messages write 7 and downtown out in full, so a new value here has to be
// carried into all of them.
constexpr int kBroken = 7;  // a downtown level

// Ten levels share a district: 7 / 10 is 0, the first entry, and 39 / 10 is 3, the fourth. The
// index is not checked, so it has to stay within the table.
std::string District(int index) { return std::string(CityLayout::kDistricts[index / 10]); }

// The fields of a small valid level after its index and district.
std::string GoodFields(const std::string& d) {
  // The lone gangster is also the lone kill target, because an enemy that no kill objective counts
  // is an error in itself. The text has neither braces nor a trailing comma; the caller puts the
  // index and district before it and closes the object.
  return R"("statement": "Take him out.", "spawn": ")" + d + R"(.nest.1", "intro": {"kind": "plain", "delay": 2},
            "enemies": [{"id": "g1", "kind": "gangster", "place": ")" + d + R"(.roof.1"}],
            "objectives": [{"kind": "kill", "targets": ["g1"]}])";
}

// Index, district and place names all derive from one number, so they agree: Level(7) has index 7,
// district downtown and spawn downtown.nest.1.
std::string Level(int index) {
  return "{\"index\": " + std::to_string(index) + ", \"district\": \"" + District(index) + "\", " +
         GoodFields(District(index)) + "}";
}

// Forty valid levels, level kBroken's text replaced by `broken` when given.
std::string Content(const std::string& broken = "", int levels = LevelContent::kLevels) {
  // The replacement goes in as raw text and need not be an object: the LevelNotAnObject case
  // passes "5". With levels at 39 the loop ends after index 38, which leaves level 39 missing.
  std::string text = "{\"levels\": [";
  for (int i = 0; i < levels; ++i) {
    // The comma goes before each entry but the first, since JSON allows none after the last.
    if (i > 0) text += ",\n";
    // Entry i holds index i unless it is replaced. That lets the duplicate case put index 6 at
    // position 7 and expect the first one at levels[6].
    text += i == kBroken && !broken.empty() ? broken : Level(i);
  }
  return text + "]}";
}

// Level kBroken with these fields after its index and district.
std::string Broken(const std::string& fields) {
  // The fields are joined in as they are, so they must be separated by commas and must not end in
  // one.
  return "{\"index\": 7, \"district\": \"downtown\", " + fields + "}";
}

// The targets come with their quotes and commas, as in "g1", "g2" for two of them. The result has
// no trailing comma, so it goes last among the fields.
std::string Objectives(const std::string& targets) {
  return R"("objectives": [{"kind": "kill", "targets": [)" + targets + "]}]";
}

// This and kTwoGangsters end in a comma and so must be followed by another field. Cases about the
// statement, spawn or intro write their own in place of it, as the same field must not be given
// twice.
const std::string kHead = R"("statement": "Go.", "spawn": "downtown.nest.2", "intro": {"kind": "plain", "delay": 1}, )";
// The two stand on different roofs because a place holds one figure. Both ids belong in a kill
// objective, or the level gains an error for the one left out.
const std::string kTwoGangsters =
    R"("enemies": [{"id": "g1", "kind": "gangster", "place": "downtown.roof.1"},
                   {"id": "g2", "kind": "gangster", "place": "downtown.roof.2"}], )";

// One damaged file and the message it must cause. The name becomes the end of the test's name, so
// it has to be unique and made of letters, digits or underscores.
struct Case {
  const char* name;
  std::string text;
  const char* error;  // one of the lines must hold this
};

// Has no state of its own; it only ties the test body to the table of cases.
class BrokenContent : public testing::TestWithParam<Case> {};

// One matching line is enough, so a case still passes when its damage causes further errors. On
// failure the whole list is printed, which shows how the wording or the path differs.
TEST_P(BrokenContent, IsRefusedWithTheLevelAndFieldNamed) {
  const LevelContent::Result result = LevelContent::ParseText(GetParam().text);
  EXPECT_THAT(result.errors, Contains(HasSubstr(GetParam().error)))
      << testing::PrintToString(result.errors);
}

// Messages name a level in two ways. Where the index is missing, malformed, out of range or the
// entry is no object, they give the position, levels[7]; once the index is usable they give the
// level, as in level 7. The paths inside count from zero: with targets g1, g2 and c1, the civilian
// is targets[2]. A duplicate names both sides, the later entry first. The function at the end
// names each test after its case, where GoogleTest would otherwise number them.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenContent,
    testing::Values(
        Case{"BadJson", "{\"levels\": [", "content: malformed JSON at byte"},
        Case{"TooDeep", "{\"levels\": [" + std::string(40, '[') + std::string(40, ']') + "]}",
             "content: $.levels[0][0][0]"},
        Case{"NotAnObject", "[" + Level(0) + "]", "content: is an array, not an object"},
        Case{"LevelsNotAnArray", "{\"levels\": {}}", "content: levels: is an object, not an array"},
        Case{"UnknownTopField", "{\"levels\": [], \"version\": 2}", "content: version: unknown field"},
        Case{"LevelNotAnObject", Content("5"), "levels[7]: is a number, not an object"},
        Case{"MissingLevel", Content("", 39), "level 39: missing"},
        Case{"MissingIndex", Content("{\"district\": \"downtown\", " + GoodFields("downtown") + "}"),
             "levels[7]: index: missing"},
        Case{"FractionalIndex", Content("{\"index\": 7.5, \"district\": \"downtown\", " + GoodFields("downtown") + "}"),
             "levels[7]: index: is not a whole number"},
        Case{"DuplicateIndex", Content("{\"index\": 6, \"district\": \"downtown\", " + GoodFields("downtown") + "}"),
             "level 6: index: appears again at levels[7] (first at levels[6])"},
        Case{"IndexOutOfRange", Content("{\"index\": 40, \"district\": \"downtown\", " + GoodFields("downtown") + "}"),
             "levels[7]: index: 40 is outside 0 to 39"},
        Case{"UnknownPlace",
             Content(Broken(kHead + R"("enemies": [{"id": "g1", "kind": "gangster", "place": "downtown.roof.99"}], )" +
                            Objectives("\"g1\""))),
             "level 7: enemies[0].place: no place 'downtown.roof.99' in the city"},
        Case{"PlaceOfAnotherDistrict",
             Content(Broken(kHead + R"("enemies": [{"id": "g1", "kind": "gangster", "place": "harbour.roof.1"}], )" +
                            Objectives("\"g1\""))),
             "level 7: enemies[0].place: 'harbour.roof.1' is not in downtown"},
        Case{"WrongDistrictForIndex", Content("{\"index\": 7, \"district\": \"harbour\", " + GoodFields("harbour") + "}"),
             "level 7: district: 'harbour', but level 7 belongs to downtown"},
        Case{"SpawnNotANest",
             Content(Broken(R"("statement": "Go.", "spawn": "downtown.roof.3", "intro": {"kind": "plain", "delay": 1}, )" +
                            kTwoGangsters + Objectives("\"g1\", \"g2\""))),
             "level 7: spawn: 'downtown.roof.3' is no nest"},
        Case{"EnemyOnTheNest",
             Content(Broken(kHead + R"("enemies": [{"id": "g1", "kind": "gangster", "place": "downtown.nest.3"}], )" +
                            Objectives("\"g1\""))),
             "level 7: enemies[0].place: 'downtown.nest.3' is a nest"},
        Case{"UnknownRoute",
             Content(Broken(kHead + R"("runners": [{"id": "r1", "place": "downtown.street.1", "route": "downtown.route.9"}], )" +
                            Objectives("\"r1\""))),
             "level 7: runners[0].route: no route 'downtown.route.9' in the city"},
        Case{"CivilianInAKillCount",
             Content(Broken(kHead + kTwoGangsters + R"("civilians": [{"id": "c1", "place": "downtown.street.1"}], )" +
                            Objectives("\"g1\", \"g2\", \"c1\""))),
             "level 7: objectives[0].targets[2]: 'c1' is a civilian"},
        Case{"KillCountShort", Content(Broken(kHead + kTwoGangsters + Objectives("\"g1\""))),
             "level 7: enemies[1]: 'g2' is counted by no kill objective"},
        Case{"KillCountsUnknownId", Content(Broken(kHead + kTwoGangsters + Objectives("\"g1\", \"g2\", \"g3\""))),
             "level 7: objectives[0].targets[2]: no enemy or runner 'g3' in this level"},
        Case{"KillCountsTwice", Content(Broken(kHead + kTwoGangsters + Objectives("\"g1\", \"g2\", \"g1\""))),
             "level 7: objectives[0].targets[2]: 'g1' is counted already by objectives[0].targets[0]"},
        Case{"EmptyKill", Content(Broken(kHead + R"("objectives": [{"kind": "kill", "targets": []}])")),
             "level 7: objectives[0].targets: a kill needs at least one target"},
        Case{"NoObjective", Content(Broken(kHead + R"("objectives": [])")),
             "level 7: objectives: a level needs at least one objective"},
        Case{"SecureWithoutPlace",
             Content(Broken(kHead + kTwoGangsters +
                            R"("objectives": [{"kind": "kill", "targets": ["g1", "g2"]}, {"kind": "secure"}])")),
             "level 7: objectives[1].place: missing"},
        Case{"SameIdTwice",
             Content(Broken(kHead + R"("enemies": [{"id": "g1", "kind": "gangster", "place": "downtown.roof.1"}],
                                       "runners": [{"id": "g1", "place": "downtown.street.1", "route": "downtown.route.1"}], )" +
                            Objectives("\"g1\""))),
             "level 7: runners[0].id: 'g1' is taken by enemies[0].id"},
        Case{"TwoFiguresOnOneSpot",
             Content(Broken(kHead + R"("enemies": [{"id": "g1", "kind": "gangster", "place": "downtown.roof.1"}],
                                       "civilians": [{"place": "downtown.roof.1"}], )" + Objectives("\"g1\""))),
             "level 7: civilians[0].place: 'downtown.roof.1' is taken by enemies[0].place"},
        Case{"WandererWithoutSpots",
             Content(Broken(kHead + R"("enemies": [{"id": "w1", "kind": "wanderer", "place": "downtown.roof.1"}], )" +
                            Objectives("\"w1\""))),
             "level 7: enemies[0].spots: a wanderer needs at least one spot"},
        Case{"UnknownEnemyKind",
             Content(Broken(kHead + R"("enemies": [{"id": "g1", "kind": "sniper", "place": "downtown.roof.1"}], )" +
                            Objectives("\"g1\""))),
             "level 7: enemies[0].kind: 'sniper' is none of gangster, wanderer"},
        Case{"EmptyStatement",
             Content(Broken(R"("statement": "  ", "spawn": "downtown.nest.1", "intro": {"kind": "plain", "delay": 1}, )" +
                            kTwoGangsters + Objectives("\"g1\", \"g2\""))),
             "level 7: statement: empty"},
        Case{"TimeLimitTooLong", Content(Broken(kHead + "\"timeLimit\": 5000, " + kTwoGangsters + Objectives("\"g1\", \"g2\""))),
             "level 7: timeLimit: 5000 s is outside 10 to 600 s"},
        Case{"TimeLimitNotANumber",
             Content(Broken(kHead + "\"timeLimit\": \"soon\", " + kTwoGangsters + Objectives("\"g1\", \"g2\""))),
             "level 7: timeLimit: is a string, not a number"},
        Case{"MisspeltField", Content(Broken(kHead + "\"timelimit\": 60, " + kTwoGangsters + Objectives("\"g1\", \"g2\""))),
             "level 7: timelimit: unknown field"},
        Case{"SequenceWithoutCameras",
             Content(Broken(R"("statement": "Go.", "spawn": "downtown.nest.1", "intro": {"kind": "sequence", "delay": 3}, )" +
                            kTwoGangsters + Objectives("\"g1\", \"g2\""))),
             "level 7: intro.cameras: a sequence needs at least one camera"},
        Case{"CameraDelayTooLong",
             Content(Broken(R"("statement": "Go.", "spawn": "downtown.nest.1", "intro": {"kind": "sequence", "delay": 3,
                               "cameras": [{"place": "downtown.roof.5", "delay": 99}]}, )" +
                            kTwoGangsters + Objectives("\"g1\", \"g2\""))),
             "level 7: intro.cameras[0].delay: 99 s is outside 0 to 10 s"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// More figures than a level may carry: each list within its own cap, the sum over it.
TEST(LevelContentTest, RefusesALevelCrowdedPastTheFigureCap) {
  // Sixteen gangsters and seventeen civilians make 33 figures, one above the 32 allowed.
  std::string enemies, civilians, targets;
  // Each figure gets a place of its own, roof.1 to roof.16 and street.1 to street.16, so that no
  // error about a shared place joins the expected one.
  for (int i = 1; i <= 16; ++i) {
    const std::string id = "g" + std::to_string(i);
    enemies += std::string(i > 1 ? ", " : "") + R"({"id": ")" + id + R"(", "kind": "gangster", "place": "downtown.roof.)" +
               std::to_string(i) + "\"}";
    // Every gangster is listed as a target, or each one left out would add its own error. The
    // first pass writes "g1" and the later ones put a comma in front.
    targets += std::string(i > 1 ? ", \"" : "\"") + id + "\"";
    civilians += (i > 1 ? ", " : "") + std::string(R"({"place": "downtown.street.)") + std::to_string(i) + "\"}";
  }
  // The loop ends at 32 figures, which is still allowed; this civilian is the one too many.
  civilians += R"(, {"place": "downtown.far.1"})";
  const auto result = LevelContent::ParseText(
      Content(Broken(kHead + "\"enemies\": [" + enemies + "], \"civilians\": [" + civilians + "], " + Objectives(targets))));
  // The list must hold this line and no other, which is why the rest of the level has to be valid.
  // The error is reported on enemies although the sum takes in all three lists.
  EXPECT_THAT(result.errors, testing::ElementsAre("level 7: enemies: 33 figures with civilians and runners, at most 32"));
}

// Fills the optional lists as well as the required fields, with values that differ from those in
// GoodFields, so a field that was not read cannot pass by chance.
TEST(LevelContentTest, ReadsEveryFieldOfALevel) {
  // The wanderer and the runner are both kill targets, since runners have to be counted too. The
  // runner and the car share route.2, which is allowed: only places are limited to one figure.
  const auto result = LevelContent::ParseText(Content(Broken(
      R"("statement": "Stop them.", "spawn": "downtown.nest.4", "timeLimit": 90,
         "intro": {"kind": "sequence", "delay": 5, "cameras": [{"place": "downtown.roof.5", "delay": 2}]},
         "enemies": [{"id": "w1", "kind": "wanderer", "place": "downtown.roof.6", "spots": ["downtown.roof.7"]}],
         "civilians": [{"place": "downtown.street.2", "spots": ["downtown.street.3"]}],
         "runners": [{"id": "r1", "place": "downtown.street.4", "route": "downtown.route.2"}],
         "cars": [{"route": "downtown.route.2"}], "dogs": [{"zone": "downtown.zone.1"}], "deer": [{"zone": "downtown.zone.3"}],
         "objectives": [{"kind": "kill", "targets": ["w1", "r1"]}, {"kind": "rescue", "place": "downtown.street.9"}])")));
  // These two stop the test early, because the lookup by kBroken below is not checked against the
  // size of the list.
  ASSERT_THAT(result.errors, testing::IsEmpty());
  ASSERT_EQ(result.levels.size(), 40u);
  // The replaced level has index 7 and sits at position 7, so the same number finds it in the
  // result.
  const LevelRecord& level = result.levels[kBroken];
  EXPECT_EQ(level.spawn, "downtown.nest.4");
  EXPECT_EQ(level.timeLimit, 90.0f);
  EXPECT_EQ(level.intro.kind, LevelIntroKind::Sequence);
  ASSERT_EQ(level.intro.cameras.size(), 1u);
  EXPECT_EQ(level.intro.cameras[0].place, "downtown.roof.5");
  EXPECT_EQ(level.intro.cameras[0].delay, 2.0f);
  ASSERT_EQ(level.enemies.size(), 1u);
  EXPECT_EQ(level.enemies[0].kind, LevelEnemyKind::Wanderer);
  EXPECT_THAT(level.enemies[0].spots, testing::ElementsAre("downtown.roof.7"));
  EXPECT_THAT(level.civilians[0].spots, testing::ElementsAre("downtown.street.3"));
  EXPECT_EQ(level.runners[0].route, "downtown.route.2");
  EXPECT_EQ(level.cars[0].route, "downtown.route.2");
  EXPECT_EQ(level.dogs[0].zone, "downtown.zone.1");
  EXPECT_EQ(level.deer[0].zone, "downtown.zone.3");
  ASSERT_EQ(level.objectives.size(), 2u);
  EXPECT_THAT(level.objectives[0].targets, testing::ElementsAre("w1", "r1"));
  EXPECT_EQ(level.objectives[1].kind, LevelObjectiveKind::Rescue);
  EXPECT_EQ(level.objectives[1].place, "downtown.street.9");
  // Level 0 comes from GoodFields, which gives no time limit, so the field must read as unset
  // there.
  EXPECT_FALSE(result.levels[0].timeLimit);
}

// The failure comes back as a single line in errors, the same way as faults in the content do.
TEST(LevelContentTest, AMissingFileIsAnErrorNotACrash) {
  const auto result = LevelContent::Load("/nonexistent/levels.json");
  // Only the start of the reason is compared; the system's wording may go on after it.
  EXPECT_THAT(result.errors, testing::ElementsAre(HasSubstr("content: /nonexistent/levels.json: No such file")));
}

// The shipped levels: clean, and shaped as the missions are: short shots first, each
// district's movers where its city has them.
TEST(LevelContentTest, TheShippedContentPasses) {
  // The build must define SNIPER_SOURCE_DIR as a string literal, since it is joined to the rest of
  // the path at compile time.
  const auto result = LevelContent::Load(SNIPER_SOURCE_DIR "/../content/levels.json");
  ASSERT_THAT(result.errors, testing::IsEmpty());
  ASSERT_EQ(result.levels.size(), 40u);
  for (const LevelRecord& level : result.levels) {
    // Adds the level's index to any failure in the loop, which would otherwise not say which level
    // it was.
    SCOPED_TRACE(level.index);
    // Levels 0 and 1 have at most two enemies and nobody to spare.
    if (level.index < 2) {
      EXPECT_LE(level.enemies.size(), 2u);
      EXPECT_TRUE(level.civilians.empty());
    }
    // Runners may appear from level 10 on, where the second district begins.
    if (level.index < 10) {
      EXPECT_TRUE(level.runners.empty());
    }
    // Deer are kept to levels 30 to 39, the fourth district.
    if (level.index < 30) {
      EXPECT_TRUE(level.deer.empty());
    }
  }
}

}  // namespace
}  // namespace scenes
