#include "report/hdl_vhdl.h"

#include <cctype>
#include <sstream>

namespace kviral {

namespace {

std::string vector(int width) {
  return "std_logic_vector(" + std::to_string(width - 1) + " downto 0)";
}

std::string constant(std::uint64_t value, int width) {
  return "\"" + bitPattern(value, width) + "\"";
}

void writeEntity(std::ostream& out, const Synthesis& synthesis, const HdlOptions& options) {
  const ExcitationTable& table = synthesis.table;
  out << "library ieee;\nuse ieee.std_logic_1164.all;\n\n"
      << "entity " << options.module << " is\n"
      << "  port (\n"
      << "    clk : in std_logic;\n"
      << "    rst : in std_logic;\n"
      << "    x : in " << vector(table.inputWidth) << ";\n"
      << "    y : out " << vector(table.outputWidth) << "\n"
      << "  );\n"
      << "end entity " << options.module << ";\n\n";
}

void writeBehavioral(std::ostream& out, const Synthesis& synthesis, const HdlOptions& options) {
  const ExcitationTable& table = synthesis.table;
  const int width = table.encoding.width;
  const bool moore = table.kind == AutomatonKind::Moore;
  writeEntity(out, synthesis, options);
  out << "architecture behavioral of " << options.module << " is\n"
      << "  subtype code_t is " << vector(width) << ";\n";
  for (int state = 1; state <= table.counts.states; ++state)
    out << "  constant S" << state << " : code_t := " << constant(table.encoding.code(state), width)
        << ";\n";
  out << "  signal state : code_t;\n"
      << "  signal next_state : code_t;\n"
      << "begin\n"
      << "  process (clk)\n  begin\n"
      << "    if rising_edge(clk) then\n"
      << "      if rst = '1' then\n        state <= S1;\n      else\n        state <= "
         "next_state;\n      end if;\n"
      << "    end if;\n  end process;\n\n"
      << "  process (all)\n  begin\n"
      << "    next_state <= state;\n";
  if (!moore) out << "    y <= (others => '-');\n";
  out << "    case state is\n";
  std::size_t index = 0;
  for (int state = 1; state <= table.counts.states; ++state) {
    out << "      when S" << state << " =>\n        case x is\n";
    for (int input = 1; input <= table.counts.inputs; ++input, ++index) {
      const ExcitationRow& row = table.rows[index];
      out << "          when " << constant(static_cast<std::uint64_t>(input - 1), table.inputWidth)
          << " =>";
      bool any = false;
      if (row.nextState != 0) {
        out << " next_state <= S" << row.nextState << ";";
        any = true;
      } else if (table.options.dontCare) {
        out << " next_state <= (others => '-');";
        any = true;
      }
      if (!moore && row.output != 0) {
        out << " y <= " << constant(static_cast<std::uint64_t>(row.output - 1), table.outputWidth)
            << ";";
        any = true;
      }
      out << (any ? "\n" : " null;\n");
    }
    out << "          when others => null;\n        end case;\n";
  }
  out << "      when others => next_state <= (others => '-');\n    end case;\n  end process;\n";
  if (moore) {
    out << "\n  process (all)\n  begin\n    case state is\n";
    for (int state = 1; state <= table.counts.states; ++state) {
      const int mark = table.marks[static_cast<std::size_t>(state - 1)];
      out << "      when S" << state << " => y <= "
          << (mark != 0 ? constant(static_cast<std::uint64_t>(mark - 1), table.outputWidth)
                        : "(others => '-')")
          << ";\n";
    }
    out << "      when others => y <= (others => '-');\n    end case;\n  end process;\n";
  }
  out << "end architecture behavioral;\n";
}

std::string equationText(const Equation& equation, int inputWidth) {
  return sumOfProducts(equation, inputWidth, {" and ", " or ", "'1'", "'0'", "(", ")", "not ", ""});
}

std::string registerUpdate(FlipFlop flipFlop) {
  switch (flipFlop) {
    case FlipFlop::D:
      return "d_in";
    case FlipFlop::T:
      return "q xor t_in";
    case FlipFlop::JK:
      return "(j_in and not q) or (not k_in and q)";
    case FlipFlop::SR:
      return "s_in or (not r_in and q)";
  }
  return "q";
}

// VHDL ignores case, so the inputs get a suffix that keeps them apart from
// any port or keyword.
std::string inputSignal(std::string_view letter) {
  return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(letter[0])))) +
         "_in";
}

void writeStructural(std::ostream& out, const Synthesis& synthesis, const HdlOptions& options) {
  const ExcitationTable& table = synthesis.table;
  const int width = table.encoding.width;
  const FlipFlop flipFlop = table.options.flipFlop;
  const int inputs = flipFlopInputCount(flipFlop);
  writeEntity(out, synthesis, options);
  out << "architecture structural of " << options.module << " is\n"
      << "  signal q : " << vector(width) << ";\n";
  for (int k = 0; k < inputs; ++k)
    out << "  signal " << inputSignal(flipFlopInputName(flipFlop, k)) << " : " << vector(width)
        << ";\n";
  out << "begin\n";
  for (const Equation& equation : synthesis.stateEquations)
    out << "  " << inputSignal(equation.name) << "(" << equation.name.substr(1)
        << ") <= " << equationText(equation, table.inputWidth) << ";\n";
  for (std::size_t bit = 0; bit < synthesis.outputEquations.size(); ++bit)
    out << "  y(" << bit
        << ") <= " << equationText(synthesis.outputEquations[bit], table.inputWidth) << ";\n";
  out << "\n  process (clk)\n  begin\n"
      << "    if rising_edge(clk) then\n"
      << "      if rst = '1' then\n        q <= " << constant(table.encoding.code(1), width)
      << ";\n"
      << "      else\n        q <= " << registerUpdate(flipFlop) << ";\n      end if;\n"
      << "    end if;\n  end process;\n"
      << "end architecture structural;\n";
}

}  // namespace

std::string vhdlDesign(const Synthesis& synthesis, const HdlOptions& options) {
  std::ostringstream out;
  if (options.style == HdlStyle::Behavioral) {
    writeBehavioral(out, synthesis, options);
  } else {
    writeStructural(out, synthesis, options);
  }
  return out.str();
}

std::string vhdlTestbench(const Synthesis& synthesis, const std::vector<TestbenchCase>& cases,
                          const HdlOptions& options) {
  const ExcitationTable& table = synthesis.table;
  const int iw = table.inputWidth;
  const int ow = table.outputWidth;
  std::ostringstream out;
  out << "library ieee;\nuse ieee.std_logic_1164.all;\nuse std.textio.all;\n\n"
      << "entity tb is\nend entity tb;\n\n"
      << "architecture run of tb is\n"
      << "  signal clk : std_logic := '0';\n"
      << "  signal rst : std_logic := '0';\n"
      << "  signal x : " << vector(iw) << " := (others => '0');\n"
      << "  signal y : " << vector(ow) << ";\n"
      << "begin\n"
      << "  dut : entity work." << options.module
      << " port map (clk => clk, rst => rst, x => x, y => y);\n\n"
      << "  process\n"
      << "    variable passed : natural := 0;\n"
      << "    variable failed : natural := 0;\n"
      << "    variable ok : boolean := true;\n"
      << "    variable message : line;\n\n"
      << "    procedure tick is\n    begin\n"
      << "      wait for 5 ns;\n      clk <= '1';\n      wait for 5 ns;\n      clk <= '0';\n"
      << "    end procedure;\n\n"
      << "    procedure start is\n    begin\n"
      << "      rst <= '1';\n      tick;\n      rst <= '0';\n      ok := true;\n"
      << "    end procedure;\n\n"
      << "    procedure step(value : std_logic_vector; want : std_logic_vector; check : boolean) "
         "is\n"
      << "    begin\n      x <= value;\n";
  const char* compare = "      if check and y /= want then\n        ok := false;\n      end if;\n";
  if (table.kind == AutomatonKind::Mealy) {
    out << "      wait for 1 ns;\n" << compare << "      tick;\n";
  } else {
    out << "      tick;\n      wait for 1 ns;\n" << compare;
  }
  out << "    end procedure;\n\n"
      << "    procedure finish_case is\n    begin\n"
      << "      if ok then\n        passed := passed + 1;\n      else\n        failed := failed + "
         "1;\n      end if;\n"
      << "    end procedure;\n"
      << "  begin\n";
  for (const TestbenchCase& testCase : cases) {
    out << "    start;\n";
    for (std::size_t i = 0; i < testCase.input.size(); ++i) {
      const int expected = i < testCase.expected.size() ? testCase.expected[i] : 0;
      out << "    step(" << constant(static_cast<std::uint64_t>(testCase.input[i] - 1), iw) << ", "
          << constant(static_cast<std::uint64_t>(expected != 0 ? expected - 1 : 0), ow) << ", "
          << (expected != 0 ? "true" : "false") << ");\n";
    }
    out << "    finish_case;\n";
  }
  out << "    write(message, integer'image(passed) & \" passed, \" & integer'image(failed) & \" "
         "failed\");\n"
      << "    writeline(output, message);\n"
      << "    wait;\n"
      << "  end process;\n"
      << "end architecture run;\n";
  return out.str();
}

}  // namespace kviral
