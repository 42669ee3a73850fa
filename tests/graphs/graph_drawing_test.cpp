// The layout reader on dot's own output for the example graphs (made by
// running dot 2.43 -Tjson0 on tests/data/graphs/*.dot and the layout texts
// of tests/graphs/graph_examples.h), on broken output, and the TikZ picture
// of a drawing, made into PDF when pdflatex is installed.
#include "graphs/graph_drawing.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "graphs/tikz_picture.h"
#include "tests/files/run_program.h"
#include "tests/files/test_folder.h"
#include "tests/graphs/graph_examples.h"

namespace kviral {
namespace {

using test::readBytes;
using test::testData;

constexpr double Near = 1e-9;
// dot's node sizes are inches.
constexpr double Inch = 72;

std::string layoutOf(const std::string& name) {
  return readBytes(testData("graphs/" + name + ".json"));
}

GraphDrawing read(const std::string& name, const GraphModel& model) {
  Result<GraphDrawing> drawing = readLayout(layoutOf(name), model);
  EXPECT_TRUE(drawing.ok()) << name << ": " << (drawing ? "" : drawing.error().message);
  return drawing ? std::move(drawing).value() : GraphDrawing{};
}

void expectPoint(const std::optional<Point>& point, double x, double y) {
  ASSERT_TRUE(point.has_value());
  EXPECT_NEAR(point->x, x, Near);
  EXPECT_NEAR(point->y, y, Near);
}

TEST(ReadLayout, MergedMealyHasItsBoxNodesAndEdgesWithYDownwards) {
  // bb "0,0,184.1,325.59": every y is 325.59 - dot's y.
  const GraphDrawing drawing =
      read("small_mealy_merged", graphModel(test::smallMealy(), LabelStyle::Merged));
  EXPECT_NEAR(drawing.width, 184.1, Near);
  EXPECT_NEAR(drawing.height, 325.59, Near);
  EXPECT_EQ(drawing.model.edges.size(), 4U);
  ASSERT_EQ(drawing.states.size(), 3U);
  expectPoint(drawing.states[0].centre, 82.098, 325.59 - 303.49);
  expectPoint(drawing.states[2].centre, 81.098, 325.59 - 22.098);
  EXPECT_NEAR(drawing.states[0].width, 0.61383 * Inch, Near);
  EXPECT_NEAR(drawing.states[0].height, 0.61383 * Inch, Near);

  ASSERT_EQ(drawing.edges.size(), 4U);
  // a1 -> a2 "z1,z3/w1\nz2/w2": one segment.
  const DrawnEdge& first = drawing.edges[0];
  ASSERT_EQ(first.path.size(), 4U);
  expectPoint(first.path[0], 74.006, 325.59 - 282.77);
  expectPoint(first.path[3], 34.177, 325.59 - 185.73);
  expectPoint(first.arrowTip, 30.253, 325.59 - 176.17);
  expectPoint(first.label, 90.098, 325.59 - 229.39);
  EXPECT_FALSE(first.tailLabel.has_value());
  EXPECT_FALSE(first.headLabel.has_value());
  // The loop at a2 in two segments, a3 -> a1 around the side in three.
  EXPECT_EQ(drawing.edges[1].path.size(), 7U);
  expectPoint(drawing.edges[1].label, 83.696, 325.59 - 155.29);
  EXPECT_EQ(drawing.edges[3].path.size(), 10U);
  expectPoint(drawing.edges[3].path[9], 108.46, 325.59 - 284.63);
}

TEST(ReadLayout, ParallelEdgesMatchTheModelsInTheirOrder) {
  // dot numbers a2's edges by head: its two loops (z1, z3) come before
  // a2 -> a3 (z2), which is between them in the model.
  const GraphDrawing drawing =
      read("small_mealy_ends", graphModel(test::smallMealy(), LabelStyle::Ends));
  ASSERT_EQ(drawing.edges.size(), 8U);
  const double top = 278.59;
  expectPoint(drawing.edges[3].tailLabel, 68.587, top - 136.82);  // z1
  expectPoint(drawing.edges[3].headLabel, 68.571, top - 126.12);  // w2
  expectPoint(drawing.edges[5].tailLabel, 68.387, top - 143.45);  // z3
  expectPoint(drawing.edges[5].headLabel, 65.5, top - 119.1);     // w1
  expectPoint(drawing.edges[4].tailLabel, 47.345, top - 102.43);  // z2, no output
  EXPECT_FALSE(drawing.edges[4].headLabel.has_value());
  EXPECT_FALSE(drawing.edges[4].label.has_value());
  expectPoint(drawing.edges[4].arrowTip, 110.14, top - 39.572);
  // Three parallel edges a1 -> a2 in the order of their inputs.
  expectPoint(drawing.edges[0].tailLabel, 7, top - 220.32);
  expectPoint(drawing.edges[1].tailLabel, 20.27, top - 216.24);
  expectPoint(drawing.edges[2].tailLabel, 33.791, top - 217.42);
}

TEST(ReadLayout, MooreEdgesAreMatchedByTheirEnds) {
  // dot puts a3 -> a1 before the loop at a3; the model the other way.
  const GraphDrawing drawing =
      read("small_moore_merged", graphModel(test::smallMoore(), LabelStyle::Merged));
  const double top = 263.22;
  ASSERT_EQ(drawing.edges.size(), 4U);
  expectPoint(drawing.edges[2].label, 112.24, top - 26.87);
  expectPoint(drawing.edges[2].path[0], 84.24, top - 36.534);
  expectPoint(drawing.edges[3].label, 87.37, top - 131.61);
  EXPECT_NEAR(drawing.states[1].width, 0.74639 * Inch, Near);
}

TEST(ReadLayout, ByForceTheTailLabelIsTheLabel) {
  const GraphDrawing drawing =
      read("forced_moore_merged", graphModel(test::forcedMoore(), LabelStyle::Merged));
  EXPECT_NEAR(drawing.width, 841.92, Near);
  EXPECT_NEAR(drawing.height, 685, Near);
  ASSERT_EQ(drawing.states.size(), 41U);
  expectPoint(drawing.states[0].centre, 138.69, 685 - 512.93);
  expectPoint(drawing.states[40].centre, 378.01, 685 - 30.406);
  EXPECT_NEAR(drawing.states[40].width, 0.8446 * Inch, Near);
  ASSERT_EQ(drawing.edges.size(), 164U);
  // a1 -> a13 "z1": straight, its label where dot put the tail label.
  EXPECT_EQ(drawing.edges[0].path.size(), 4U);
  expectPoint(drawing.edges[0].path[0], 165.82, 685 - 511.04);
  expectPoint(drawing.edges[0].label, 183.32, 685 - 501.34);
  EXPECT_FALSE(drawing.edges[0].tailLabel.has_value());
  for (const DrawnEdge& edge : drawing.edges) {
    EXPECT_TRUE(edge.label.has_value());
    EXPECT_TRUE(edge.arrowTip.has_value());
  }
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

struct BrokenCase {
  const char* name;
  std::string json;
  GraphModel model;
  std::string message;  // a part of the message
};

void PrintTo(const BrokenCase& c, std::ostream* out) {
  *out << c.name;
}

std::vector<BrokenCase> brokenCases() {
  const std::string good = layoutOf("small_mealy_merged");
  const GraphModel model = graphModel(test::smallMealy(), LabelStyle::Merged);
  GraphModel moreStates = model;
  moreStates.states.push_back(4);
  GraphModel moreEdges = model;
  moreEdges.edges.push_back({1, 3, {{4, 0}}, "z4", {}, {}});
  GraphModel fewerEdges = model;
  fewerEdges.edges.erase(fewerEdges.edges.begin() + 2);
  return {
      {"text", "digraph g{}", model, "это не JSON"},
      {"truncated", good.substr(0, good.size() / 2), model, "это не JSON"},
      {"no_box", replaced(good, "\"bb\": \"0,0,184.1,325.59\",", ""), model, "(bb)"},
      {"bad_box", replaced(good, "0,0,184.1,325.59", "0,0,184.1"), model, "поля bb"},
      {"bad_position", replaced(good, "82.098,303.49", "82.098,y"), model,
       "неверное значение «82.098,y» поля pos"},
      {"bad_width", replaced(good, "\"width\": \"0.61383\"", "\"width\": \"wide\""), model,
       "поля width"},
      {"short_path", replaced(good, " 34.177,185.73\"", "\""), model, "поля pos"},
      {"no_position", replaced(good, "\"pos\": \"82.098,303.49\",", ""), model,
       "нет положения или размера состояния a1"},
      {"foreign_state", replaced(good, "\"a3\"", "\"a4\""), model, "лишнее состояние «a4»"},
      {"missing_state", good, moreStates, "нет состояния a4"},
      {"missing_edge", good, moreEdges, "нет ребра a1 -> a3"},
      {"foreign_edge", good, fewerEdges, "лишнее ребро a2 -> a3"},
      {"other_head",
       replaced(good, "\"tail\": 1,\n      \"head\": 2", "\"tail\": 1,\n      \"head\": 0"), model,
       "лишнее ребро a2 -> a1"},
      {"unknown_node", replaced(good, "\"head\": 2", "\"head\": 7"), model,
       "неизвестными узлами 1 и 7"},
      {"no_path",
       replaced(
           good,
           "\"pos\": \"e,72.357,42.536 30.804,134.94 40.651,113.04 56.789,77.152 68.123,51.95\"",
           "\"post\": \"\""),
       model, "нет пути ребра a2 -> a3"},
  };
}

class ReadBrokenLayout : public testing::TestWithParam<BrokenCase> {};

TEST_P(ReadBrokenLayout, NamesWhatIsWrong) {
  const BrokenCase& c = GetParam();
  const Result<GraphDrawing> drawing = readLayout(c.json, c.model);
  ASSERT_FALSE(drawing.ok());
  EXPECT_NE(drawing.error().message.find(c.message), std::string::npos) << drawing.error().message;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadBrokenLayout, testing::ValuesIn(brokenCases()),
                         [](const auto& named) { return std::string(named.param.name); });

TEST(ReadLayout, SurvivesEveryCutAndRandomDamage) {
  const std::string good = layoutOf("small_mealy_ends");
  const GraphModel model = graphModel(test::smallMealy(), LabelStyle::Ends);
  // Every proper prefix up to the closing brace is no JSON.
  const std::size_t end = good.rfind('}');
  for (std::size_t size = 0; size < end; ++size) {
    const Result<GraphDrawing> drawing = readLayout(std::string_view(good).substr(0, size), model);
    ASSERT_FALSE(drawing.ok()) << size;
    EXPECT_FALSE(drawing.error().message.empty());
  }
  std::mt19937 random(20261217);
  std::uniform_int_distribution<std::size_t> place(0, good.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 3000; ++round) {
    std::string damaged = good;
    for (int change = 0; change <= round % 4; ++change)
      damaged[place(random)] = static_cast<char>(byte(random));
    const Result<GraphDrawing> drawing = readLayout(damaged, model);
    if (drawing) {
      EXPECT_EQ(drawing->states.size(), model.states.size());
      EXPECT_EQ(drawing->edges.size(), model.edges.size());
    } else {
      EXPECT_FALSE(drawing.error().message.empty());
    }
  }
}

TEST(TikzText, DrawsEachStateAndEdgeUpright) {
  const GraphDrawing drawing =
      read("small_moore_merged", graphModel(test::smallMoore(), LabelStyle::Merged));
  const std::string tikz = tikzText(drawing);
  EXPECT_TRUE(tikz.starts_with("\\begin{tikzpicture}"));
  EXPECT_TRUE(tikz.ends_with("\\end{tikzpicture}\n"));
  // dot's y again: a1 at 57.87,236.35, blue; a2's undefined mark no dash.
  EXPECT_NE(tikz.find(",draw=blue,thick] (a1) at (57.87,236.35) {a1\\\\w1};"), std::string::npos)
      << tikz;
  EXPECT_NE(tikz.find("] (a2) at (26.87,131.61) {a2\\\\-{}-{}};"), std::string::npos) << tikz;
  EXPECT_EQ(tikz.find("draw=blue", tikz.find("(a2)") - 40), std::string::npos);
  // The loop at a3: two segments, then the arrow to its tip.
  EXPECT_NE(tikz.find("\\draw[->] (84.24,36.53) .. controls (94.79,37.20) and (103.74,33.98) .. "
                      "(103.74,26.87) .. controls (103.74,22.20) and (99.89,19.21) .. "
                      "(94.26,17.90) -- (84.24,17.21);"),
            std::string::npos)
      << tikz;
  EXPECT_NE(tikz.find("at (56.87,183.98) {z1,z2};"), std::string::npos) << tikz;
  std::size_t draws = 0;
  for (std::size_t at = tikz.find("\\draw"); at != std::string::npos;
       at = tikz.find("\\draw", at + 1))
    ++draws;
  EXPECT_EQ(draws, drawing.edges.size());
}

TEST(TikzText, EscapesLatexAndBreaksLabels) {
  GraphDrawing drawing =
      read("small_mealy_merged", graphModel(test::smallMealy(), LabelStyle::Merged));
  const std::string plain = tikzText(drawing);
  EXPECT_NE(plain.find("{z1,z3/w1\\\\z2/w2};"), std::string::npos) << plain;
  drawing.model.edges[0].label = "50% & $x_1$ {#} ~^\\";
  const std::string tikz = tikzText(drawing);
  EXPECT_NE(tikz.find("{50\\% \\& \\$x\\_1\\$ \\{\\#\\} "
                      "\\textasciitilde{}\\textasciicircum{}\\textbackslash{}};"),
            std::string::npos)
      << tikz;
}

// Whether LaTeX finds the file, by kpsewhich of the TeX installation.
bool texHas(const std::string& file) {
  const test::TestFolder folder;
  return test::run({"kpsewhich", file}, folder / "found") && !readBytes(folder / "found").empty();
}

// The pictures of all four layouts in one document, made by pdflatex.
TEST(TikzText, CompilesWithPdflatex) {
  if (!test::onPath("pdflatex") || !texHas("tikz.sty"))
    GTEST_SKIP() << "pdflatex and TikZ (texlive-latex-base, texlive-pictures) are needed";
  std::string document =
      "\\documentclass{article}\n\\usepackage{tikz}\n\\pagestyle{empty}\n\\begin{document}\n";
  const auto picture = [&document](const std::string& name, const GraphModel& model) {
    document += "\\resizebox{\\linewidth}{!}{%\n" + tikzText(read(name, model)) + "}\n\n";
  };
  picture("small_mealy_merged", graphModel(test::smallMealy(), LabelStyle::Merged));
  picture("small_mealy_ends", graphModel(test::smallMealy(), LabelStyle::Ends));
  picture("small_moore_merged", graphModel(test::smallMoore(), LabelStyle::Merged));
  picture("forced_moore_merged", graphModel(test::forcedMoore(), LabelStyle::Merged));
  document += "\\end{document}\n";
  const test::TestFolder folder;
  test::writeBytes(folder / "graph.tex", document);
  ASSERT_TRUE(test::run({"pdflatex", "-interaction=nonstopmode", "-halt-on-error",
                         "-output-directory=" + folder->string(), (folder / "graph.tex").string()},
                        folder / "pdflatex.out"))
      << readBytes(folder / "pdflatex.out");
  EXPECT_TRUE(std::filesystem::exists(folder / "graph.pdf"));
}

}  // namespace
}  // namespace kviral
