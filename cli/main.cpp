// velk-cli: runs the engine without a window.
//   velk-cli solve PROJECT.velk [-o OUT.velk] [--export RESULT.txt] [--solver sparse|dense]
//                  [--sweep-table TABLE.txt]
//   velk-cli info FILE
//   velk-cli import MESH.vor|MODEL.txt --mode N -o OUT.velk
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Commands.h"
#include "AllModes.h"
#include "TerminalInterface.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage:\n"
               "  velk-cli solve PROJECT.velk [-o OUT.velk] [--export RESULT.txt] [--solver sparse|dense]\n"
               "                 [--sweep-table TABLE.txt]\n"
               "  velk-cli info FILE\n"
               "  velk-cli import MESH.vor|MODEL.txt --mode N -o OUT.velk\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");
  RegisterAllModes();
  CTerminalInterface terminal;
  SetUserInterface(&terminal);
  SetProgressHost(&terminal);

  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const std::string command = args[0];
  args.erase(args.begin());
  if (command == "solve") return SolveCommand(args, terminal);
  if (command == "info") return InfoCommand(args);
  if (command == "import") return ImportCommand(args);
  return Usage();
}
