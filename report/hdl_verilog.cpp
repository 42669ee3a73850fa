#include "report/hdl_verilog.h"

#include <cctype>
#include <sstream>

namespace kviral {

namespace {

std::string range(int width) {
  return "[" + std::to_string(width - 1) + ":0]";
}

std::string constant(std::uint64_t value, int width) {
  return std::to_string(width) + "'b" + bitPattern(value, width);
}

std::string unknown(int width) {
  return "{" + std::to_string(width) + "{1'bx}}";
}

void writeHeader(std::ostream& out, const Synthesis& synthesis, const HdlOptions& options,
                 bool yIsReg) {
  const ExcitationTable& table = synthesis.table;
  out << "module " << options.module << " (\n"
      << "  input wire clk,\n"
      << "  input wire rst,\n"
      << "  input wire " << range(table.inputWidth) << " x,\n"
      << "  output " << (yIsReg ? "reg " : "wire ") << range(table.outputWidth) << " y\n"
      << ");\n";
}

void writeBehavioral(std::ostream& out, const Synthesis& synthesis, const HdlOptions& options) {
  const ExcitationTable& table = synthesis.table;
  const int width = table.encoding.width;
  const bool moore = table.kind == AutomatonKind::Moore;
  writeHeader(out, synthesis, options, true);
  for (int state = 1; state <= table.counts.states; ++state)
    out << "  localparam " << range(width) << " S" << state << " = "
        << constant(table.encoding.code(state), width) << ";\n";
  out << "  reg " << range(width) << " state;\n"
      << "  reg " << range(width) << " next_state;\n\n"
      << "  always @(posedge clk)\n"
      << "    if (rst) state <= S1;\n"
      << "    else state <= next_state;\n\n"
      << "  always @(*) begin\n"
      << "    next_state = state;\n";
  if (!moore) out << "    y = " << unknown(table.outputWidth) << ";\n";
  out << "    case (state)\n";
  std::size_t index = 0;
  for (int state = 1; state <= table.counts.states; ++state) {
    out << "      S" << state << ":\n        case (x)\n";
    for (int input = 1; input <= table.counts.inputs; ++input, ++index) {
      const ExcitationRow& row = table.rows[index];
      out << "          " << constant(static_cast<std::uint64_t>(input - 1), table.inputWidth)
          << ": begin";
      if (row.nextState != 0) {
        out << " next_state = S" << row.nextState << ";";
      } else if (table.options.dontCare) {
        out << " next_state = " << unknown(width) << ";";
      }
      if (!moore && row.output != 0)
        out << " y = " << constant(static_cast<std::uint64_t>(row.output - 1), table.outputWidth)
            << ";";
      out << " end\n";
    }
    out << "          default: ;\n        endcase\n";
  }
  out << "      default: next_state = " << unknown(width) << ";\n    endcase\n  end\n";
  if (moore) {
    out << "\n  always @(*)\n    case (state)\n";
    for (int state = 1; state <= table.counts.states; ++state) {
      const int mark = table.marks[static_cast<std::size_t>(state - 1)];
      out << "      S" << state << ": y = "
          << (mark != 0 ? constant(static_cast<std::uint64_t>(mark - 1), table.outputWidth)
                        : unknown(table.outputWidth))
          << ";\n";
    }
    out << "      default: y = " << unknown(table.outputWidth) << ";\n    endcase\n";
  }
  out << "endmodule\n";
}

std::string equationText(const Equation& equation, int inputWidth) {
  return sumOfProducts(equation, inputWidth, {" & ", " | ", "1'b1", "1'b0", "[", "]", "~", ""});
}

// The next state of the register by the flip-flops' characteristic
// equations, all bits at once.
std::string registerUpdate(FlipFlop flipFlop) {
  switch (flipFlop) {
    case FlipFlop::D:
      return "d";
    case FlipFlop::T:
      return "q ^ t";
    case FlipFlop::JK:
      return "(j & ~q) | (~k & q)";
    case FlipFlop::SR:
      return "s | (~r & q)";
  }
  return "q";
}

void writeStructural(std::ostream& out, const Synthesis& synthesis, const HdlOptions& options) {
  const ExcitationTable& table = synthesis.table;
  const int width = table.encoding.width;
  const FlipFlop flipFlop = table.options.flipFlop;
  const int inputs = flipFlopInputCount(flipFlop);
  writeHeader(out, synthesis, options, false);
  out << "  reg " << range(width) << " q;\n";
  for (int k = 0; k < inputs; ++k) {
    std::string name(flipFlopInputName(flipFlop, k));
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    out << "  wire " << range(width) << " " << name << ";\n";
  }
  out << "\n";
  for (const Equation& equation : synthesis.stateEquations) {
    std::string name = equation.name;
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    out << "  assign " << name.substr(0, 1) << "[" << name.substr(1)
        << "] = " << equationText(equation, table.inputWidth) << ";\n";
  }
  for (std::size_t bit = 0; bit < synthesis.outputEquations.size(); ++bit)
    out << "  assign y[" << bit
        << "] = " << equationText(synthesis.outputEquations[bit], table.inputWidth) << ";\n";
  out << "\n  always @(posedge clk)\n"
      << "    if (rst) q <= " << constant(table.encoding.code(1), width) << ";\n"
      << "    else q <= " << registerUpdate(flipFlop) << ";\n"
      << "endmodule\n";
}

}  // namespace

std::string verilogDesign(const Synthesis& synthesis, const HdlOptions& options) {
  std::ostringstream out;
  if (options.style == HdlStyle::Behavioral) {
    writeBehavioral(out, synthesis, options);
  } else {
    writeStructural(out, synthesis, options);
  }
  return out.str();
}

std::string verilogTestbench(const Synthesis& synthesis, const std::vector<TestbenchCase>& cases,
                             const HdlOptions& options) {
  const ExcitationTable& table = synthesis.table;
  const int iw = table.inputWidth;
  const int ow = table.outputWidth;
  std::ostringstream out;
  out << "`timescale 1ns / 1ps\n"
      << "module tb;\n"
      << "  reg clk = 1'b0;\n"
      << "  reg rst = 1'b0;\n"
      << "  reg " << range(iw) << " x = " << constant(0, iw) << ";\n"
      << "  wire " << range(ow) << " y;\n"
      << "  integer passed = 0;\n"
      << "  integer failed = 0;\n"
      << "  reg ok = 1'b1;\n\n"
      << "  " << options.module << " dut (.clk(clk), .rst(rst), .x(x), .y(y));\n\n"
      << "  task tick;\n    begin\n      #5 clk = 1'b1;\n      #5 clk = 1'b0;\n    end\n  "
         "endtask\n\n"
      << "  task start;\n    begin\n      rst = 1'b1;\n      tick;\n      rst = 1'b0;\n      ok = "
         "1'b1;\n"
      << "    end\n  endtask\n\n"
      << "  task step(input " << range(iw) << " value, input " << range(ow)
      << " want, input check);\n"
      << "    begin\n      x = value;\n";
  const char* compare = "      if (check && y !== want) ok = 1'b0;\n";
  if (table.kind == AutomatonKind::Mealy) {
    out << "      #1;\n" << compare << "      tick;\n";
  } else {
    out << "      tick;\n      #1;\n" << compare;
  }
  out << "    end\n  endtask\n\n"
      << "  task finish_case;\n    begin\n      if (ok) passed = passed + 1;\n      else failed = "
         "failed + 1;\n"
      << "    end\n  endtask\n\n"
      << "  initial begin\n";
  for (const TestbenchCase& testCase : cases) {
    out << "    start;\n";
    for (std::size_t i = 0; i < testCase.input.size(); ++i) {
      const int expected = i < testCase.expected.size() ? testCase.expected[i] : 0;
      out << "    step(" << constant(static_cast<std::uint64_t>(testCase.input[i] - 1), iw) << ", "
          << constant(static_cast<std::uint64_t>(expected != 0 ? expected - 1 : 0), ow) << ", "
          << (expected != 0 ? "1'b1" : "1'b0") << ");\n";
    }
    out << "    finish_case;\n";
  }
  out << "    $display(\"%0d passed, %0d failed\", passed, failed);\n"
      << "    $finish;\n"
      << "  end\n"
      << "endmodule\n";
  return out.str();
}

}  // namespace kviral
