// The LaTeX forms made into PDF by pdflatex: every row of every table must
// reach the pages, and nothing may stick out past the page or the line.
// Skipped where pdflatex or pdftotext is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "files/load.h"
#include "report/automaton_tables.h"
#include "report/exercise_sheets.h"
#include "report/explanation.h"
#include "report/synthesis_report.h"
#include "tests/files/outcome.h"
#include "tests/files/run_program.h"
#include "tests/files/test_folder.h"
#include "tests/model/model_builders.h"

namespace kviral {
namespace {

using test::onPath;
using test::run;
using test::traced;

using test::readBytes;
using test::testData;
using test::TestFolder;
using test::writeBytes;

// The first word of each line, blanks before it skipped.
std::vector<std::string> lineStarts(const std::string& text) {
  std::vector<std::string> starts;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word;
    if (words >> word) starts.push_back(word);
  }
  return starts;
}

// A document and the tables in it, in their order.
struct PdfCase {
  std::string latex;
  std::vector<TextTable> tables;
  std::vector<std::string> texts;  // more that must reach the pages
};

PdfCase explained(const ProcessTrace& trace) {
  const Explanation explanation = explain(trace);
  PdfCase made{formatExplanation(explanation, TableFormat::Latex), {}, {}};
  for (const ExplanationSection& section : explanation.sections) {
    for (const ExplanationPart& part : section.parts) {
      if (!part.table.rows.empty()) made.tables.push_back(part.table);
    }
  }
  return made;
}

Workspace protocol57() {
  Workspace workspace = Workspace::atStart();
  Result<AnyAutomaton> loaded = loadAutomaton(testData("files/protocol57.mla"), workspace);
  EXPECT_EQ(test::failure(loaded), std::nullopt);
  if (loaded) workspace.enter(std::move(loaded).value());
  return workspace;
}

PdfCase protocol57Explained() {
  Workspace workspace = protocol57();
  ProcessTrace trace;
  workspace.process(AutomatonKind::Mealy, &trace);
  return explained(trace);
}

// A ring of 255 states told apart by their outputs: every partition after
// P0 has 255 classes, a row longer than a page.
PdfCase ringOfDistinctStates() {
  test::MealyRows rows(MaxTableSize);
  for (int q = 1; q <= MaxTableSize; ++q) rows[q - 1] = {{Number(q % MaxTableSize + 1), Number(q)}};
  return explained(traced(test::makeMealy(MaxTableSize, rows)));
}

// The window's tables of the 57 states, 58 columns across, as kviral-cli
// show writes them, in the smallest document that takes them.
PdfCase protocol57Tables() {
  Workspace workspace = protocol57();
  PdfCase made{
      "\\documentclass[a4paper]{article}\n\\usepackage[T2A]{fontenc}\n"
      "\\usepackage[utf8]{inputenc}\n\\usepackage[russian]{babel}\n"
      "\\usepackage{longtable}\n\\begin{document}\n" +
          tablesText(workspace, AutomatonId::Mealy, TableFormat::Latex) + "\\end{document}\n",
      automatonTables(workspace.mealy, "Автомат Мили"),
      {}};
  return made;
}

// A set of three variants of 30 states, as generate writes its task sheet
// and its key.
ExerciseSet classroomSet() {
  ExerciseOptions options;
  options.states = 30;
  options.inputs = 4;
  options.outputs = 4;
  options.redundant = 5;
  options.undefinedPercent = 10;
  options.count = 3;
  options.seed = 5;
  Result<ExerciseSet> set = generateExercises(options);
  EXPECT_TRUE(set.ok()) << set.error().message;
  return std::move(set).value();
}

PdfCase sheetCase(const Explanation& sheet) {
  PdfCase made{formatExplanation(sheet, TableFormat::Latex), {}, {}};
  for (const ExplanationSection& section : sheet.sections) {
    for (const ExplanationPart& part : section.parts) {
      if (!part.table.rows.empty()) made.tables.push_back(part.table);
    }
  }
  return made;
}

PdfCase exerciseTasks() {
  return sheetCase(taskSheet(classroomSet()));
}

PdfCase exerciseAnswers() {
  return sheetCase(answerKey(classroomSet()));
}

// The synthesis of the example Mealy automaton with JK flip-flops: the
// tables and the Karnaugh maps drawn by TikZ, their groups outlined.
PdfCase synthesisMaps() {
  Workspace workspace = Workspace::atStart();
  Result<AnyAutomaton> loaded = loadAutomaton(testData("files/mealy_example.mla"), workspace);
  EXPECT_EQ(test::failure(loaded), std::nullopt);
  if (loaded) workspace.enter(std::move(loaded).value());
  const Synthesis synthesis = *synthesize(excitationTable(
      workspace.mealy, *builtInEncoding(EncodingKind::Gray, workspace.mealy.stateCount()),
      {FlipFlop::JK, false}));
  PdfCase made{
      "\\documentclass[a4paper]{article}\n\\usepackage[T2A]{fontenc}\n"
      "\\usepackage[utf8]{inputenc}\n\\usepackage[russian]{babel}\n"
      "\\usepackage{longtable}\n\\usepackage{tikz}\n\\begin{document}\n" +
          synthesisText(synthesis, TableFormat::Latex) + "\\end{document}\n",
      {encodingTable(synthesis), excitationRowsTable(synthesis), equationsTable(synthesis)},
      {"q0 \\ x0", "J0: x0", "y0: x0"}};
  return made;
}

struct PdfSource {
  const char* name;
  PdfCase (*make)();
};

void PrintTo(const PdfSource& source, std::ostream* out) {
  *out << source.name;
}

class LatexPdf : public testing::TestWithParam<PdfSource> {};

TEST_P(LatexPdf, EveryRowIsOnThePagesAndNothingIsOverfull) {
  if (!onPath("pdflatex") || !onPath("pdftotext"))
    GTEST_SKIP() << "pdflatex and pdftotext (texlive-latex-base, poppler-utils) are needed";
  const PdfCase made = GetParam().make();
  ASSERT_FALSE(made.tables.empty());
  const TestFolder folder;
  writeBytes(folder / "doc.tex", made.latex);
  ASSERT_TRUE(run({"pdflatex", "-interaction=nonstopmode", "-halt-on-error",
                   "-output-directory=" + folder->string(), (folder / "doc.tex").string()},
                  folder / "pdflatex.out"))
      << readBytes(folder / "pdflatex.out");
  const std::string log = readBytes(folder / "doc.log");
  // A table taller than the page would be cut at its foot.
  EXPECT_EQ(log.find("Overfull \\vbox"), std::string::npos) << log;
  EXPECT_EQ(log.find("Overfull \\hbox"), std::string::npos) << log;

  // Laid out, each row of a table is a line that starts with its first
  // cell; they come in the tables' order, and each part of a table split by
  // its columns has all its rows.
  ASSERT_TRUE(
      run({"pdftotext", "-layout", (folder / "doc.pdf").string(), "-"}, folder / "doc.txt"));
  const std::string laidOut = readBytes(folder / "doc.txt");
  for (const std::string& text : made.texts)
    EXPECT_NE(laidOut.find(text), std::string::npos) << text;
  const std::vector<std::string> starts = lineStarts(laidOut);
  auto at = starts.begin();
  for (const TextTable& table : made.tables) {
    const std::string latex = toLatex(table);
    // A table split by its columns is one longtable a part; at least one.
    std::size_t parts = 0;
    for (std::size_t found = latex.find("\\begin{longtable}"); found != std::string::npos;
         found = latex.find("\\begin{longtable}", found + 1))
      ++parts;
    for (std::size_t part = 1; part <= std::max<std::size_t>(parts, 1); ++part) {
      for (auto r = static_cast<std::size_t>(table.headerRows); r < table.rows.size(); ++r) {
        at = std::find(at, starts.end(), table.rows[r][0]);
        ASSERT_NE(at, starts.end()) << "missing: " << table.caption << ", part " << part << ", row "
                                    << r << " (" << table.rows[r][0] << ")";
        ++at;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, LatexPdf,
                         testing::Values(PdfSource{"Protocol57Explained", &protocol57Explained},
                                         PdfSource{"RingOf255DistinctStates",
                                                   &ringOfDistinctStates},
                                         PdfSource{"Protocol57Tables", &protocol57Tables},
                                         PdfSource{"ExerciseTasks", &exerciseTasks},
                                         PdfSource{"ExerciseAnswers", &exerciseAnswers},
                                         PdfSource{"SynthesisMaps", &synthesisMaps}),
                         [](const testing::TestParamInfo<PdfSource>& testCase) {
                           return std::string(testCase.param.name);
                         });

}  // namespace
}  // namespace kviral
