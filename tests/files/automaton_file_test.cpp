#include "files/automaton_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/files/test_folder.h"
#include "tests/model/model_builders.h"

namespace kviral {
namespace {

using test::MakeMealy;
using test::MakeMoore;
using test::ReadBytes;
using test::TestData;
using test::TTestFolder;

// The Mealy example of the file format: 2 states, 2 inputs, 2 outputs.
TMealyAutomaton ExampleMealy() {
  return MakeMealy(2, {{{2, 1}, {1, 2}}, {{1, 2}, {0, 0}}});
}

// The Moore example: marks 1 and 2, both states go to state 2 under input 1.
TMooreAutomaton ExampleMoore() {
  return MakeMoore(2, {1, 2}, {{2}, {2}});
}

const std::string ExampleMealyText = "0\r\n2\r\n2\r\n2\r\n2 1 \r\n1 0 \r\n1 2 \r\n2 0 \r\n";
const std::string ExampleMooreText = "1\r\n2\r\n1\r\n2\r\n1 2 \r\n2 2 \r\n";

TEST(AutomatonFileText, WritesTheExamplesByteForByte) {
  EXPECT_EQ(MealyFileText(ExampleMealy()), ExampleMealyText);
  EXPECT_EQ(MooreFileText(ExampleMoore()), ExampleMooreText);
  EXPECT_EQ(MealyFileText(ExampleMealy()), ReadBytes(TestData("files/mealy_example.mla")));
  EXPECT_EQ(MooreFileText(ExampleMoore()), ReadBytes(TestData("files/moore_example.mra")));
}

TEST(AutomatonFileText, WritesTheValuesAsTheAutomatonReturnsThem) {
  // A lowered count keeps the cells stored under the larger one; the writer
  // does not check them.
  TMealyAutomaton Mealy = MakeMealy(3, {{{3, 3}}, {{1, 1}}, {{2, 2}}});
  TNumber States = 2, Inputs = 1, Outputs = 1;
  ASSERT_EQ(Mealy.SetSize(States, Inputs, Outputs), 0);
  EXPECT_EQ(MealyFileText(Mealy), "0\r\n2\r\n1\r\n1\r\n3 1 \r\n3 1 \r\n");

  // An unsized automaton: the head and, for Moore, an empty marks line.
  EXPECT_EQ(MealyFileText(TMealyAutomaton()), "0\r\n0\r\n0\r\n0\r\n");
  EXPECT_EQ(MooreFileText(TMooreAutomaton()), "1\r\n0\r\n0\r\n0\r\n\r\n");
}

// Loading a text into a workspace whose Mealy and Moore hold the examples, so
// that what a load keeps from before is visible.
struct TLoadCase {
  const char* Name;
  std::string Text;
  std::optional<std::string> Error;
  // The direction after the load; none: the one before it (kind unread).
  std::optional<TDirection> Direction;
  // The file text of the loaded automaton (Mealy for kind 0, else Moore);
  // empty when nothing was loaded.
  std::string Expected;
};

void PrintTo(const TLoadCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

TWorkspace ExampleWorkspace() {
  TWorkspace Workspace = TWorkspace::AtStart();
  Workspace.Mealy = ExampleMealy();
  Workspace.Moore = ExampleMoore();
  return Workspace;
}

class LoadText : public testing::TestWithParam<TLoadCase> {};

TEST_P(LoadText, LoadsAsTheFormatSays) {
  const TLoadCase& Case = GetParam();
  for (const TDirection Before : {TDirection::MealyToMoore, TDirection::MooreToMealy}) {
    TWorkspace Workspace = ExampleWorkspace();
    TDirection Direction = Before;
    const std::optional<TFileError> Error = LoadAutomatonText(Case.Text, Workspace, Direction);

    ASSERT_EQ(Error.has_value(), Case.Error.has_value()) << (Error ? Error->Message : "no error");
    if (Error) {
      EXPECT_EQ(Error->Message, *Case.Error);
    }
    EXPECT_EQ(Direction, Case.Direction.value_or(Before));
    const bool MealyLoaded = Case.Direction == TDirection::MealyToMoore;
    const bool MooreLoaded = Case.Direction == TDirection::MooreToMealy;
    EXPECT_EQ(MealyFileText(Workspace.Mealy), MealyLoaded ? Case.Expected : ExampleMealyText);
    EXPECT_EQ(MooreFileText(Workspace.Moore), MooreLoaded ? Case.Expected : ExampleMooreText);
  }
}

const std::string Invalid = "Invalid numeric input";
constexpr auto ToMoore = TDirection::MealyToMoore;
constexpr auto ToMealy = TDirection::MooreToMealy;

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadText,
    testing::Values(
        TLoadCase{"TheMealyExample", ExampleMealyText, {}, ToMoore, ExampleMealyText},
        TLoadCase{"TheMooreExample", ExampleMooreText, {}, ToMealy, ExampleMooreText},
        TLoadCase{"AllOnOneLine", "0 2 2 2 2 1 1 0 1 2 2 0", {}, ToMoore, ExampleMealyText},
        TLoadCase{"ControlCharactersSeparate",
                  std::string("0\t2\v2\f2\x01\x1f"
                              "2") +
                      '\0' + "1\r1\n0 1 2 2 0",
                  {},
                  ToMoore,
                  ExampleMealyText},
        TLoadCase{"HexadecimalAndSigned",
                  "+0 $2 x2 0X2 0x2 +1 1 -0 1 $02 X2 0",
                  {},
                  ToMoore,
                  ExampleMealyText},
        TLoadCase{"LeadingZerosAreDecimal",
                  "0 002 02 2 02 01 01 00 01 02 02 00 ",
                  {},
                  ToMoore,
                  ExampleMealyText},
        TLoadCase{"OnlyTheLow8BitsCount",
                  "256 258 -254 514 2 1 1 0 1 2 2 0",
                  {},
                  ToMoore,
                  ExampleMealyText},
        // 255 is a Moore kind; the state count reads as 0, so the earlier
        // counts stay.
        TLoadCase{"LargestNumbers",
                  "2147483647 -2147483648 1 1 1 0 1",
                  {},
                  ToMealy,
                  "1\r\n2\r\n1\r\n2\r\n1 0 \r\n0 0 \r\n"},
        TLoadCase{"AnyKindButZeroIsMoore", "7 2 1 2 1 2 2 2", {}, ToMealy, ExampleMooreText},
        // 32 characters are one number; the 33rd starts the next one.
        TLoadCase{"LongTokenIsCut",
                  std::string(32, '0') + "2 2 2 2 1 1 0 1 2 2 0",
                  {},
                  ToMoore,
                  ExampleMealyText},
        TLoadCase{"TokenOf32Characters",
                  "0 " + std::string(31, '0') + "2 2 2 2 1 1 0 1 2 2 0",
                  {},
                  ToMoore,
                  ExampleMealyText},
        TLoadCase{"CutTokenThatIsNoNumber", "0 " + std::string(32, '0') + "x", Invalid, ToMoore,
                  "0\r\n2\r\n2\r\n2\r\n0 0 \r\n0 0 \r\n0 0 \r\n0 0 \r\n"},
        TLoadCase{"CutAfterThe32ndCharacterOfANumber", "1 " + std::string(33, '1'), Invalid,
                  ToMealy, "1\r\n2\r\n1\r\n2\r\n0 0 \r\n0 0 \r\n"},
        TLoadCase{"NumberBeyond32Bits", "0 4294967298", Invalid, ToMoore,
                  "0\r\n2\r\n2\r\n2\r\n0 0 \r\n0 0 \r\n0 0 \r\n0 0 \r\n"},
        TLoadCase{"NumberJustBeyondInt32", "2147483648", Invalid, {}, ""},
        TLoadCase{"ALetter", "0 2 2 2 2 a 1 0 1 2 2 0", Invalid, ToMoore,
                  "0\r\n2\r\n2\r\n2\r\n2 0 \r\n0 0 \r\n0 0 \r\n0 0 \r\n"},
        TLoadCase{"ALetterAsTheKind", "M 2 2 2", Invalid, {}, ""},
        TLoadCase{"ASignAlone", "1 2 1 2 1 +", Invalid, ToMealy,
                  "1\r\n2\r\n1\r\n2\r\n1 0 \r\n0 0 \r\n"},
        TLoadCase{"AHexPrefixAlone", "0 $", Invalid, ToMoore,
                  "0\r\n2\r\n2\r\n2\r\n0 0 \r\n0 0 \r\n0 0 \r\n0 0 \r\n"},
        TLoadCase{"TrailingCharacter", "0 2 2 2 2 1 1 0 1 2 2 0x", Invalid, ToMoore,
                  "0\r\n2\r\n2\r\n2\r\n2 1 \r\n1 0 \r\n1 2 \r\n2 0 \r\n"},
        TLoadCase{"NonAsciiCharacter", "0 2 2 2 \xd0\x96", Invalid, ToMoore,
                  "0\r\n2\r\n2\r\n2\r\n0 0 \r\n0 0 \r\n0 0 \r\n0 0 \r\n"},
        // A count outside 1..33 is read as 1 and the automaton keeps its
        // earlier counts; values land only where they fit those.
        TLoadCase{"StateCount0",
                  "0 0 2 2  1 1  2 2",
                  {},
                  ToMoore,
                  "0\r\n2\r\n2\r\n2\r\n1 0 \r\n1 0 \r\n2 0 \r\n2 0 \r\n"},
        TLoadCase{"StateCount34",
                  "0 34 2 2  1 1  2 2",
                  {},
                  ToMoore,
                  "0\r\n2\r\n2\r\n2\r\n1 0 \r\n1 0 \r\n2 0 \r\n2 0 \r\n"},
        TLoadCase{"StateCount256IsZero",
                  "0 256 2 2  1 1  2 2",
                  {},
                  ToMoore,
                  "0\r\n2\r\n2\r\n2\r\n1 0 \r\n1 0 \r\n2 0 \r\n2 0 \r\n"},
        TLoadCase{"InputCount34",
                  "1 2 34 2  2 1  2 1",
                  {},
                  ToMealy,
                  "1\r\n2\r\n1\r\n2\r\n2 1 \r\n2 1 \r\n"},
        TLoadCase{"OutputCount0",
                  "0 2 1 0  2 1  1 1",
                  {},
                  ToMoore,
                  "0\r\n2\r\n2\r\n2\r\n2 1 \r\n0 0 \r\n1 1 \r\n0 0 \r\n"},
        // A Mealy file of 3 states holding a 5: that next state is dropped,
        // its output kept; an output above the count is dropped, its next
        // state kept.
        TLoadCase{"ValuesAboveTheCounts",
                  "0 3 1 2  5 2 3  1 3 2",
                  {},
                  ToMoore,
                  "0\r\n3\r\n1\r\n2\r\n0 2 3 \r\n1 0 2 \r\n"},
        TLoadCase{"MooreValuesAboveTheCounts",
                  "1 2 1 2  3 2  3 1",
                  {},
                  ToMealy,
                  "1\r\n2\r\n1\r\n2\r\n0 2 \r\n0 1 \r\n"},
        // A file that ends early: every missing number is 0, no error.
        TLoadCase{"EndsEarly",
                  "0 2 2 2 2 1",
                  {},
                  ToMoore,
                  "0\r\n2\r\n2\r\n2\r\n2 1 \r\n0 0 \r\n0 0 \r\n0 0 \r\n"},
        TLoadCase{"OnlyTheKind",
                  "0\r\n",
                  {},
                  ToMoore,
                  "0\r\n2\r\n2\r\n2\r\n0 0 \r\n0 0 \r\n0 0 \r\n0 0 \r\n"},
        TLoadCase{"OnlyTheMooreKind", "1", {}, ToMealy, "1\r\n2\r\n1\r\n2\r\n0 0 \r\n0 0 \r\n"},
        TLoadCase{"EmptyFileIsMealy",
                  "",
                  {},
                  ToMoore,
                  "0\r\n2\r\n2\r\n2\r\n0 0 \r\n0 0 \r\n0 0 \r\n0 0 \r\n"},
        TLoadCase{"NumbersAfterTheLastAreNeverRead",
                  ExampleMealyText + "junk $ 99999999999",
                  {},
                  ToMoore,
                  ExampleMealyText}),
    [](const testing::TestParamInfo<TLoadCase>& Info) { return std::string(Info.param.Name); });

// Save then load gives the same counts and cells.
struct TRoundTripCase {
  int States, Inputs, Outputs;
  double Undefined;
};

class RoundTrip : public testing::TestWithParam<TRoundTripCase> {};

TEST_P(RoundTrip, MealyComesBackTheSame) {
  const TRoundTripCase& Case = GetParam();
  std::mt19937 Random(static_cast<unsigned>(Case.States * 1000 + Case.Inputs));
  const TMealyAutomaton Saved =
      test::RandomMealy(Random, Case.States, Case.Inputs, Case.Outputs, Case.Undefined);
  TTestFolder Folder;
  ASSERT_EQ(SaveMealyFile(Saved, Folder / "a.mla"), std::nullopt);

  TWorkspace Workspace = TWorkspace::AtStart();
  TDirection Direction = TDirection::MooreToMealy;
  ASSERT_EQ(LoadAutomatonFile(Folder / "a.mla", Workspace, Direction), std::nullopt);
  EXPECT_EQ(Direction, TDirection::MealyToMoore);
  EXPECT_EQ(Workspace.Mealy.GetStateCount(), Case.States);
  EXPECT_EQ(Workspace.Mealy.GetInputCount(), Case.Inputs);
  EXPECT_EQ(Workspace.Mealy.GetOutputCount(), Case.Outputs);
  EXPECT_EQ(Workspace.Mealy.GetCells(), Saved.GetCells());
}

TEST_P(RoundTrip, MooreComesBackTheSame) {
  const TRoundTripCase& Case = GetParam();
  std::mt19937 Random(static_cast<unsigned>(Case.States * 1000 + Case.Inputs + 7));
  const TMooreAutomaton Saved =
      test::RandomMoore(Random, Case.States, Case.Inputs, Case.Outputs, Case.Undefined);
  TTestFolder Folder;
  // The kind decides, not the name.
  ASSERT_EQ(SaveMooreFile(Saved, Folder / "a.mla"), std::nullopt);

  TWorkspace Workspace = TWorkspace::AtStart();
  TDirection Direction = TDirection::MealyToMoore;
  ASSERT_EQ(LoadAutomatonFile(Folder / "a.mla", Workspace, Direction), std::nullopt);
  EXPECT_EQ(Direction, TDirection::MooreToMealy);
  EXPECT_EQ(Workspace.Moore.GetStateCount(), Case.States);
  EXPECT_EQ(Workspace.Moore.GetInputCount(), Case.Inputs);
  EXPECT_EQ(Workspace.Moore.GetOutputCount(), Case.Outputs);
  EXPECT_EQ(Workspace.Moore.GetOutputs(), Saved.GetOutputs());
  EXPECT_EQ(Workspace.Moore.GetTransitions(), Saved.GetTransitions());
}

INSTANTIATE_TEST_SUITE_P(Sizes, RoundTrip,
                         testing::Values(TRoundTripCase{1, 1, 1, 0.5}, TRoundTripCase{2, 3, 4, 0.3},
                                         TRoundTripCase{12, 5, 11, 0.2},
                                         TRoundTripCase{33, 33, 33, 0.1},
                                         TRoundTripCase{33, 1, 33, 0.0}));

TEST(LoadAutomatonFile, ReportsAFileThatCannotBeRead) {
  TTestFolder Folder;
  TWorkspace Workspace = ExampleWorkspace();
  TDirection Direction = TDirection::MooreToMealy;

  const auto Missing = LoadAutomatonFile(Folder / "missing.mla", Workspace, Direction);
  ASSERT_TRUE(Missing.has_value());
  EXPECT_EQ(Missing->Message, "No such file or directory");

  const auto Folder_ = LoadAutomatonFile(*Folder, Workspace, Direction);
  ASSERT_TRUE(Folder_.has_value());
  EXPECT_EQ(Folder_->Message, "Is a directory");

  // Nothing was read: direction and automata as before.
  EXPECT_EQ(Direction, TDirection::MooreToMealy);
  EXPECT_EQ(MealyFileText(Workspace.Mealy), ExampleMealyText);
  EXPECT_EQ(MooreFileText(Workspace.Moore), ExampleMooreText);
}

TEST(LoadAutomatonFile, ReadsTheFixtures) {
  TWorkspace Workspace = TWorkspace::AtStart();
  TDirection Direction = TDirection::MealyToMoore;
  ASSERT_EQ(LoadAutomatonFile(TestData("files/moore_example.mra"), Workspace, Direction),
            std::nullopt);
  EXPECT_EQ(Direction, TDirection::MooreToMealy);
  EXPECT_EQ(MooreFileText(Workspace.Moore), ExampleMooreText);

  const auto Error = LoadAutomatonFile(TestData("files/bad_token.mla"), Workspace, Direction);
  ASSERT_TRUE(Error.has_value());
  EXPECT_EQ(Error->Message, "Invalid numeric input");
  EXPECT_EQ(Direction, TDirection::MealyToMoore);
}

TEST(SaveAutomatonFile, WritesTheKindOfEachWorkspaceAutomaton) {
  TWorkspace Workspace = TWorkspace::AtStart();
  Workspace.Mealy = ExampleMealy();
  Workspace.ProcessAutomatons(TDirection::MealyToMoore);
  TTestFolder Folder;
  const std::pair<TAutomatonId, std::string> Expected[] = {
      {TAutomatonId::Mealy, MealyFileText(Workspace.Mealy)},
      {TAutomatonId::Moore, MooreFileText(Workspace.Moore)},
      {TAutomatonId::MinMealy, MealyFileText(Workspace.MinMealy)},
      {TAutomatonId::MinMoore, MooreFileText(Workspace.MinMoore)},
  };
  for (const auto& [Id, Text] : Expected) {
    const auto Path = Folder / ("a" + std::to_string(static_cast<int>(Id)));
    ASSERT_EQ(SaveAutomatonFile(Workspace, Id, Path), std::nullopt);
    EXPECT_EQ(ReadBytes(Path), Text);
  }
  EXPECT_EQ(ReadBytes(Folder / "a0"), ExampleMealyText);
}

}  // namespace
}  // namespace kviral

namespace kviral {
namespace {

TEST(StdioSource, AnEndlessInputEndsWithAnError) {
  std::FILE* Zero = std::fopen("/dev/zero", "rb");
  ASSERT_NE(Zero, nullptr);
  TStdioSource Source(Zero, 1000);
  TNumberReader Reader(Source);
  TNumber Value = 7;
  EXPECT_EQ(Reader.Read(Value), TFileError{"File too large"});
  EXPECT_EQ(Value, 0);
  std::fclose(Zero);
}

}  // namespace
}  // namespace kviral
