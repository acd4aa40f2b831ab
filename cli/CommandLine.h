#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CTerminalInterface;

// Exit statuses of velk-cli.
constexpr int kExitSuccess = 0;
constexpr int kExitFailed = 1;     // the work failed: a file, the model, the calculation
constexpr int kExitWrongLine = 2;  // the command line was wrong

// One option of a command: "--name VALUE", "--name=VALUE", or "--name" alone
// for a switch. A new option is one more row in its command's table, e.g.
//   COptionSpec::Value("--solver", "sparse|dense", "the solver").Choices({"sparse", "dense"}, "sparse")
struct COptionSpec {
  std::string name;                  // "--export", or a short one such as "-o"
  std::string valueName;             // the value as the usage shows it; empty for a switch
  std::string help;                  // one line of the usage
  std::vector<std::string> choices;  // the values allowed; empty: any
  std::string fallback;              // the value when the option is not given
  bool required = false;

  static COptionSpec Value(std::string name, std::string valueName, std::string help) {
    return {std::move(name), std::move(valueName), std::move(help), {}, {}, false};
  }
  static COptionSpec Switch(std::string name, std::string help) { return Value(std::move(name), {}, std::move(help)); }
  COptionSpec Choices(std::vector<std::string> allowed, std::string byDefault) const {
    COptionSpec option = *this;
    option.choices = std::move(allowed);
    option.fallback = std::move(byDefault);
    return option;
  }
  COptionSpec Required() const {
    COptionSpec option = *this;
    option.required = true;
    return option;
  }
};

// What a command line gave: the options present (a switch with an empty
// value) and the one file the command works on.
class CParsedCommand {
 public:
  bool Has(const std::string& option) const { return m_values.count(option) != 0; }
  // The option's value, or its fallback when it was not given.
  std::string Value(const std::string& option) const;
  const std::string& File() const { return m_file; }
  // The words after the file that the command takes (probe's X Y).
  const std::vector<std::string>& Extra() const { return m_extra; }

 private:
  friend class CCommandLineParser;
  std::map<std::string, std::string> m_values;
  std::map<std::string, std::string> m_fallbacks;
  std::string m_file;
  std::vector<std::string> m_extra;
};

// A command of velk-cli: its name, the file it takes, its options and what
// runs it (returning the exit status).
struct CCommandSpec {
  std::string name;
  std::string operand;  // "PROJECT.velk"
  std::string summary;
  std::vector<COptionSpec> options;
  std::function<int(const CParsedCommand&, CTerminalInterface&)> run;
  int extraOperands = 0;  // words after the file, which the operand names ("PROJECT.velk X Y")
};

// The usage of all commands, or of one, with the exit statuses.
std::string UsageText(const std::vector<CCommandSpec>& commands);
std::string CommandUsageText(const CCommandSpec& command);

// Runs a command on its arguments (the words after the command's name):
// "--help" prints its usage (standard output, status 0); a wrong command
// line is named on standard error with status 2.
int RunCommand(const CCommandSpec& command, const std::vector<std::string>& args, CTerminalInterface& terminal);
