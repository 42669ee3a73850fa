// What the Verilog and VHDL writers share: the style of a design, the cases
// of a testbench and the bit patterns of symbols.
//
// Ports are clk, rst (synchronous, active high, to state 1), x (IW bits:
// input symbol k as k - 1) and y (OW bits: output symbol k as k - 1). A
// Mealy y is combinational from the state and x; a Moore y comes from the
// state register alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/synthesis.h"

namespace kviral {

enum class HdlStyle { Behavioral, Structural };
enum class HdlLanguage { Verilog, Vhdl };

struct HdlOptions {
  HdlStyle style = HdlStyle::Behavioral;
  std::string module = "automaton";
};

// A word run from reset: the input symbols and the output symbol expected
// after each (0 = not checked).
struct TestbenchCase {
  std::vector<int> input;
  std::vector<int> expected;
};

// The design and its testbench in either language (report/hdl_verilog.h,
// report/hdl_vhdl.h), and the extension of its files: ".v", ".vhd".
std::string hdlDesign(const Synthesis& synthesis, HdlLanguage language, const HdlOptions& options);
std::string hdlTestbench(const Synthesis& synthesis, const std::vector<TestbenchCase>& cases,
                         HdlLanguage language, const HdlOptions& options);
std::string_view hdlExtension(HdlLanguage language);

// Whether name can be a module or entity name in both languages: a letter,
// then letters, digits and single underscores, not ending in one, and no
// keyword of either language.
bool isHdlName(std::string_view name);

// The width binary digits of value, the most significant first.
std::string bitPattern(std::uint64_t value, int width);

// How a language writes a sum of products: and/or join literals and
// products; one and zero stand for the constants; a variable is its letter
// with the index between openIndex and closeIndex, negated with notPrefix
// and notSuffix.
struct LogicSyntax {
  std::string_view andOperator;
  std::string_view orOperator;
  std::string_view one;
  std::string_view zero;
  std::string_view openIndex;
  std::string_view closeIndex;
  std::string_view notPrefix;
  std::string_view notSuffix;
  // Products of several literals in brackets, where the and does not bind
  // tighter than the or.
  bool bracketProducts = true;
};
std::string sumOfProducts(const Equation& equation, int inputWidth, const LogicSyntax& syntax);

}  // namespace kviral
