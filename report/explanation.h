// The explanation of a processing run: its recorded steps (model/workspace.h
// ProcessTrace) as Russian text with tables, in the forms of text_table.h,
// and the same data as JSON.
#pragma once

#include <string>
#include <vector>

#include "model/equivalence.h"
#include "model/workspace.h"
#include "report/text_table.h"

namespace kviral {

// A paragraph, a table, or a paragraph followed by a table.
struct ExplanationPart {
  std::string text;
  TextTable table;  // no rows: none
};

struct ExplanationSection {
  std::string heading;
  std::vector<ExplanationPart> parts;
};

struct Explanation {
  std::string title;
  std::vector<ExplanationSection> sections;
};

// The pass tables of one minimisation hold about this many cells at most
// (the deepest minimisation of n states takes n^3: some 16.6 million at
// MaxTableSize); later passes are shown by their partitions only.
inline constexpr std::size_t MaxPassTableCells = 100'000;

// The four steps of the run in the order they ran: the conversion of the
// entered automaton, its minimisation, the conversion of the minimised one
// and the minimisation of what that made. States are written A1, inputs
// Z1, outputs W1 ("-" undefined), classes K1.
Explanation explain(const ProcessTrace& trace);

// Text, Markdown, a whole HTML page or a whole LaTeX document; Csv gives
// the text form.
std::string formatExplanation(const Explanation& explanation, TableFormat format);

// The run's data: {"direction", "conversions": [2], "minimizations": [2]};
// see explanationJson's definition for the members of each.
std::string explanationJson(const ProcessTrace& trace);

// The verdict of checkEquivalence as one JSON object: {"equivalent",
// "comparable", "word", "outputs"}, 0 for an undefined output.
std::string equivalenceJson(const Equivalence& equivalence);

// A word as "1 - 2": symbols separated by single blanks, "-" for 0.
std::string wordText(const std::vector<int>& word);
std::string wordText(const std::vector<Number>& word);

}  // namespace kviral
