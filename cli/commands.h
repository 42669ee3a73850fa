// The commands of kviral-cli, callable without a process of their own.
//
//   process FILE OUTDIR          load, convert and minimise; write all four
//   dot FILE [AUTOMATON]         print the DOT description of one automaton
//   word FILE WORD [--plain]     translate an input word with the Mealy automaton
//   render FILE PICTURE [AUTOMATON]  draw the graph as a JPEG picture
//
// Every command starts from the workspace as the program has it at start,
// loads FILE into it (the file's kind chooses the direction) and processes.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace kviral {

enum class TExitCode : int {
  Success = 0,
  Usage = 1,             // usage text on stderr
  InputOutput = 2,       // a file or renderer error, or a token that is not a number
  ConversionFailed = 3,  // a conversion needed more than 33 states
  BadWord = 4,           // the input word is wrong
};

std::string CliUsageText();

// Args are the arguments after the program name. Results go to Out, messages
// to Err, both UTF-8. ProgramDir is where the renderer is looked for first.
TExitCode RunCli(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err,
                 const std::filesystem::path& ProgramDir);

}  // namespace kviral
