// The steps of a synthesis for a person to read: the encoding table, the
// excitation table and the equations, as tables in any form, or as JSON.
#pragma once

#include <string>
#include <vector>

#include "model/synthesis.h"
#include "report/text_table.h"

namespace kviral {

// As a reader names them: "код Грея", "JK-триггеры".
std::string encodingTitle(EncodingKind kind);
std::string flipFlopTitle(FlipFlop flipFlop);

// A state and its code.
TextTable encodingTable(const Synthesis& synthesis);
// A row per state and input: the codes, the next state and its code, every
// flip-flop input ("-" a don't care) and the output bits.
TextTable excitationRowsTable(const Synthesis& synthesis);
// A row per signal: the sum of products, its products and literals.
TextTable equationsTable(const Synthesis& synthesis);

// As a textbook writes it: "q1·x0' + q0", "0", "1".
std::string equationText(const Equation& equation, int inputWidth);

// The three tables in the form; in md, latex and html also the Karnaugh
// map of every equation of up to six variables.
std::string synthesisText(const Synthesis& synthesis, TableFormat format);
std::string synthesisJson(const Synthesis& synthesis);

}  // namespace kviral
