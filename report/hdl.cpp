#include "report/hdl.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "report/hdl_verilog.h"
#include "report/hdl_vhdl.h"

namespace kviral {

namespace {

// The keywords of Verilog 2005 and VHDL 2008 a name could clash with, in
// lower case (VHDL ignores case).
constexpr std::array<std::string_view, 40> Keywords = {
    "module",  "endmodule", "input",  "output",       "wire", "reg",    "always",   "assign",
    "begin",   "end",       "case",   "if",           "else", "for",    "while",    "initial",
    "task",    "function",  "entity", "architecture", "is",   "port",   "signal",   "process",
    "library", "use",       "all",    "and",          "or",   "not",    "xor",      "in",
    "out",     "of",        "type",   "constant",     "when", "others", "generate", "component"};

}  // namespace

std::string hdlDesign(const Synthesis& synthesis, HdlLanguage language, const HdlOptions& options) {
  return language == HdlLanguage::Verilog ? verilogDesign(synthesis, options)
                                          : vhdlDesign(synthesis, options);
}

std::string hdlTestbench(const Synthesis& synthesis, const std::vector<TestbenchCase>& cases,
                         HdlLanguage language, const HdlOptions& options) {
  return language == HdlLanguage::Verilog ? verilogTestbench(synthesis, cases, options)
                                          : vhdlTestbench(synthesis, cases, options);
}

std::string_view hdlExtension(HdlLanguage language) {
  return language == HdlLanguage::Verilog ? ".v" : ".vhd";
}

bool isHdlName(std::string_view name) {
  if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front())) || name.back() == '_')
    return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c >= 0x80 || (!std::isalnum(c) && c != '_')) return false;
    if (c == '_' && i > 0 && name[i - 1] == '_') return false;
  }
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return std::find(Keywords.begin(), Keywords.end(), lower) == Keywords.end();
}

std::string bitPattern(std::uint64_t value, int width) {
  std::string text;
  for (int bit = width - 1; bit >= 0; --bit) text += ((value >> bit) & 1) != 0 ? '1' : '0';
  return text;
}

std::string sumOfProducts(const Equation& equation, int inputWidth, const LogicSyntax& syntax) {
  const Cover& cover = equation.cover;
  if (cover.cubes.empty()) return std::string(syntax.zero);
  std::string text;
  for (const Cube& cube : cover.cubes) {
    if (cube.mask == 0) return std::string(syntax.one);
    if (!text.empty()) text += syntax.orOperator;
    std::string product;
    for (int variable = equation.function.variables - 1; variable >= 0; --variable) {
      if (((cube.mask >> variable) & 1) == 0) continue;
      if (!product.empty()) product += syntax.andOperator;
      const SignalBit bit = signalBitOf(variable, inputWidth, equation.ofStateOnly);
      const std::string name = bit.letter + std::string(syntax.openIndex) +
                               std::to_string(bit.index) + std::string(syntax.closeIndex);
      product += ((cube.value >> variable) & 1) != 0
                     ? name
                     : std::string(syntax.notPrefix) + name + std::string(syntax.notSuffix);
    }
    const bool bracket = syntax.bracketProducts && cover.cubes.size() > 1 && cube.literals() > 1;
    text += bracket ? "(" + product + ")" : product;
  }
  return text;
}

}  // namespace kviral
