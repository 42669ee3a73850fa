// Loading by extension, with the file named in every error; and random
// automata of both kinds written as KISS2 and JSON and read back answer
// every word as before.
#include "files/load.h"

#include <gtest/gtest.h>

#include <random>

#include "files/automaton_file.h"
#include "files/automaton_json.h"
#include "files/kiss2.h"
#include "model/word.h"
#include "tests/files/outcome.h"
#include "tests/files/test_folder.h"
#include "tests/model/model_builders.h"

namespace kviral {
namespace {

namespace fs = std::filesystem;
using test::failure;
using test::makeMealy;
using test::makeMoore;
using test::TestFolder;
using test::writeBytes;

TEST(FileFormat, ComesFromTheExtensionInAnyCase) {
  EXPECT_EQ(fileFormatOf("a/b.kiss"), FileFormat::Kiss2);
  EXPECT_EQ(fileFormatOf("b.KISS2"), FileFormat::Kiss2);
  EXPECT_EQ(fileFormatOf("b.Json"), FileFormat::Json);
  EXPECT_EQ(fileFormatOf("b.mla"), FileFormat::Automaton);
  EXPECT_EQ(fileFormatOf("b.mra"), FileFormat::Automaton);
  EXPECT_EQ(fileFormatOf("kiss2"), FileFormat::Automaton);
  EXPECT_EQ(fileFormatOf("b.kiss2.txt"), FileFormat::Automaton);
}

TEST(LoadAutomaton, ReadsEachFormatByItsName) {
  TestFolder folder;
  writeBytes(folder / "m.kiss", ".i 1\n.o 1\n0 a b 1\n");
  writeBytes(folder / "m.json", automatonJson(makeMoore(1, {1}, {{1}})));
  // Not KISS2 by its name: the automaton files' reader takes it.
  writeBytes(folder / "m.txt", "0 1 1 1 1 1");
  const Workspace previous = Workspace::atStart();
  const Result<AnyAutomaton> kiss = loadAutomaton(folder / "m.kiss", previous);
  ASSERT_EQ(failure(kiss), std::nullopt);
  EXPECT_EQ(*kiss, AnyAutomaton(makeMealy(1, {{{2, 1}, {0, 0}}, {{0, 0}, {0, 0}}})));
  const Result<AnyAutomaton> json = loadAutomaton(folder / "m.json", previous);
  ASSERT_EQ(failure(json), std::nullopt);
  EXPECT_EQ(*json, AnyAutomaton(makeMoore(1, {1}, {{1}})));
  const Result<AnyAutomaton> other = loadAutomaton(folder / "m.txt", previous);
  ASSERT_EQ(failure(other), std::nullopt);
  EXPECT_EQ(*other, AnyAutomaton(makeMealy(1, {{{1, 1}}})));
}

TEST(LoadAutomaton, NamesTheFileInEveryError) {
  TestFolder folder;
  const Workspace previous = Workspace::atStart();
  const auto errorOf = [&](const fs::path& path) {
    const Result<AnyAutomaton> loaded = loadAutomaton(path, previous);
    return loaded ? std::string("loaded") : loaded.error().message;
  };
  const auto expected = [](const fs::path& path, const std::string& detail) {
    return "Не удалось загрузить файл \"" + path.string() + "\": " + detail;
  };

  writeBytes(folder / "conflict.kiss2", ".i 1\n.o 1\n0 a b 1\n0 a a 1\n");
  EXPECT_EQ(errorOf(folder / "conflict.kiss2"),
            expected(folder / "conflict.kiss2",
                     "строки 3 и 4: разные переходы из состояния \"a\" при входе 0"));
  writeBytes(folder / "broken.json", "{");
  EXPECT_EQ(errorOf(folder / "broken.json"),
            expected(folder / "broken.json", "неверный JSON: строка 1, столбец 1"));
  writeBytes(folder / "huge.json", "{\"states\": 1e999}");
  EXPECT_EQ(
      errorOf(folder / "huge.json"),
      expected(folder / "huge.json", "неверный JSON: строка 1: слишком большое по модулю число"));
  EXPECT_EQ(errorOf(folder / "missing.kiss2"),
            expected(folder / "missing.kiss2", "No such file or directory"));
  fs::create_directory(folder / "folder.json");
  EXPECT_EQ(errorOf(folder / "folder.json"), expected(folder / "folder.json", "Is a directory"));
  // An endless file ends in an error, not in reading forever.
  fs::create_symlink("/dev/zero", folder / "zero.kiss2");
  EXPECT_EQ(errorOf(folder / "zero.kiss2"), expected(folder / "zero.kiss2", "File too large"));
}

TEST(LoadAutomaton, AnAutomatonFileStillStartsFromThePrevious) {
  TestFolder folder;
  // A count of 256, 0 by its low 8 bits, keeps the previous counts, as the
  // automaton files always did.
  writeBytes(folder / "wide.mla", "0 256 1 1");
  Workspace previous = Workspace::atStart();
  ASSERT_TRUE(previous.mealy.resize({3, 2, 2}));
  const Result<AnyAutomaton> loaded = loadAutomaton(folder / "wide.mla", previous);
  ASSERT_EQ(failure(loaded), std::nullopt);
  EXPECT_EQ(std::get<MealyAutomaton>(*loaded).counts(), (Counts{3, 2, 2}));
}

// ---- Round trips ----

std::vector<std::vector<int>> randomWords(std::mt19937& rng, int inputs) {
  std::vector<std::vector<int>> words;
  for (int n = 0; n < 40; ++n) {
    std::vector<int> word(test::uniform(rng, 1, 12));
    for (int& symbol : word) symbol = test::uniform(rng, 1, inputs);
    words.push_back(std::move(word));
  }
  return words;
}

// The output number a KISS2 output vector was written for: its binary value + 1.
Number writtenOutput(const std::string& vector) {
  return static_cast<Number>(std::stoi(vector, nullptr, 2) + 1);
}

// KISS2 renumbers states and outputs: the outputs of the read automaton are
// mapped back through their vectors.
template <typename Automaton>
void expectKiss2RoundTrip(const Automaton& original, std::mt19937& rng) {
  const std::string text = kiss2Text(original);
  const Result<Kiss2Machine> read = readKiss2(text);
  ASSERT_EQ(failure(read), std::nullopt) << text;
  ASSERT_GE(read->automaton.inputCount(), original.inputCount());
  for (const std::vector<int>& word : randomWords(rng, original.inputCount())) {
    std::vector<Number> readBack = answer(read->automaton, word);
    for (Number& output : readBack)
      if (output != 0) output = writtenOutput(read->outputVectors[output - 1]);
    ASSERT_EQ(readBack, answer(original, word)) << text;
  }
}

template <typename Automaton>
void expectJsonRoundTrip(const Automaton& original, std::mt19937& rng) {
  const Result<AnyAutomaton> read = readAutomatonJson(automatonJson(original));
  ASSERT_EQ(failure(read), std::nullopt);
  ASSERT_TRUE(std::holds_alternative<Automaton>(*read));
  const Automaton& back = std::get<Automaton>(*read);
  EXPECT_EQ(back, original);
  for (const std::vector<int>& word : randomWords(rng, original.inputCount()))
    ASSERT_EQ(answer(back, word), answer(original, word));
}

// Random counts up to the limits, partly undefined tables.
TEST(RoundTrip, RandomAutomataAnswerEveryWordAlike) {
  std::mt19937 rng(12);
  // Sizes of every shape up to 40; the largest have tests of their own below.
  for (int run = 0; run < 150; ++run) {
    const int states = test::uniform(rng, 1, 40);
    const int inputs = test::uniform(rng, 1, 40);
    const int outputs = test::uniform(rng, 1, 40);
    const double undefined = test::uniform(rng, 0, 4) / 8.0;
    const MealyAutomaton mealy = test::randomMealy(rng, states, inputs, outputs, undefined);
    const MooreAutomaton moore = test::randomMoore(rng, states, inputs, outputs, undefined);
    SCOPED_TRACE(testing::Message() << "run " << run);
    expectKiss2RoundTrip(mealy, rng);
    expectKiss2RoundTrip(moore, rng);
    expectJsonRoundTrip(mealy, rng);
    expectJsonRoundTrip(moore, rng);
  }
}

// Every state and output of a full table appears in the file.
TEST(RoundTrip, Kiss2KeepsTheLargestAutomata) {
  std::mt19937 rng(9);
  const MealyAutomaton full = test::randomMealy(rng, MaxTableSize, MaxTableSize, MaxTableSize, 0.0);
  const Result<Kiss2Machine> read = readKiss2(kiss2Text(full));
  ASSERT_EQ(failure(read), std::nullopt);
  EXPECT_EQ(read->automaton.stateCount(), MaxTableSize);
  EXPECT_EQ(read->automaton.inputCount(), MaxTableSize);
  expectKiss2RoundTrip(full, rng);
}

TEST(RoundTrip, JsonKeepsTheLargestAutomata) {
  std::mt19937 rng(7);
  expectJsonRoundTrip(test::randomMealy(rng, MaxTableSize, MaxTableSize, MaxTableSize, 0.2), rng);
  expectJsonRoundTrip(test::randomMoore(rng, MaxTableSize, MaxTableSize, MaxTableSize, 0.2), rng);
}

// Damaged files: every byte change gives an automaton that fits the limits
// or an error, never anything else (the sanitized run checks the memory).
TEST(RoundTrip, DamagedTextsAreReadOrRefused) {
  std::mt19937 rng(5);
  const std::string texts[] = {
      kiss2Text(test::randomMealy(rng, 5, 4, 3, 0.2)),
      automatonJson(test::randomMoore(rng, 4, 3, 2, 0.2)),
      automatonJson(test::randomMealy(rng, 3, 2, 4, 0.2)),
  };
  const std::string alphabet = "01-* .#\n\t[]{}\",:s9e";
  for (int run = 0; run < 3000; ++run) {
    std::string text = texts[run % 3];
    for (int change = test::uniform(rng, 1, 4); change > 0; --change) {
      const auto at = static_cast<std::size_t>(test::uniform(rng, 0, int(text.size()) - 1));
      text[at] = alphabet[test::uniform(rng, 0, int(alphabet.size()) - 1)];
    }
    const auto fits = [](const auto& automaton) { return automaton.counts().isValid(); };
    if (run % 3 == 0) {
      const Result<Kiss2Machine> read = readKiss2(text);
      if (read) {
        EXPECT_TRUE(fits(read->automaton)) << text;
      }
    } else {
      const Result<AnyAutomaton> read = readAutomatonJson(text);
      if (read) {
        EXPECT_TRUE(std::visit(fits, *read)) << text;
      }
    }
  }
}

}  // namespace
}  // namespace kviral
