/*
 * Checks the words after a command's name against that command's option table and lays out the
 * usage text from the same table. RunCommand answers a help request first, then has the parser
 * fill a CParsedCommand, and calls the command's run only when the whole line was accepted. Given
 * values and table fallbacks are kept in separate maps, so a command can tell a chosen value from
 * a default. A wrong line is named on standard error and ends with kExitWrongLine.
 */
#include "CommandLine.h"

#include <cctype>
#include <cstdio>

#include "Format.h"

// A given value wins over the table's fallback, and an option with neither yields an empty string.
// Has looks at given values only: import without --mode has Has false while Value returns "3".
std::string CParsedCommand::Value(const std::string& option) const {
  auto given = m_values.find(option);
  if (given != m_values.end()) return given->second;
  auto fallback = m_fallbacks.find(option);
  return fallback != m_fallbacks.end() ? fallback->second : std::string();
}

namespace {

// The last separator stands only before the final word: a, b, c with " or " becomes "a, b or c",
// and a single word gets none.
std::string Join(const std::vector<std::string>& words, const char* last) {
  std::string text;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += i + 1 == words.size() ? last : ", ";
    text += words[i];
  }
  return text;
}

std::string OptionWithValue(const COptionSpec& option) {
  return option.valueName.empty() ? option.name : option.name + " " + option.valueName;
}

// "  left   help": the usage's two columns.
std::string UsageLine(const std::string& left, const std::string& help) {
  // The help starts at column 30 with at least two spaces before it: 28 characters on the left are
  // padded by two, while 29 push the help onto its own line, indented by 30.
  constexpr size_t kColumn = 30;
  std::string line = left;
  line += left.size() + 2 <= kColumn ? std::string(kColumn - left.size(), ' ') : "\n" + std::string(kColumn, ' ');
  return line + help + "\n";
}

constexpr const char* kStandardStreams =
    "A FILE, PROJECT.velk or an output of '-' is standard input or standard output.\n";

constexpr const char* kExitStatuses =
    "Exit status: 0 success; 1 the work failed (a file could not be read or written,\n"
    "holds no model or no results, or the model could not be calculated);\n"
    "2 the command line was wrong.\n";

// Returns false in every case, so that the parser can report and fail in one return statement.
bool Wrong(const std::string& text) {
  std::fprintf(stderr, "velk-cli: %s\n", text.c_str());
  return false;
}

}  // namespace

std::string CommandUsageText(const CCommandSpec& command) {
  std::string text = UsageLine("  " + command.name + " " + command.operand, command.summary);
  for (const COptionSpec& option : command.options) {
    std::string help = option.help;
    if (option.required) help += " (required)";
    if (!option.fallback.empty()) help += " (default " + option.fallback + ")";
    text += UsageLine("      " + OptionWithValue(option), help);
  }
  return text;
}

std::string UsageText(const std::vector<CCommandSpec>& commands) {
  std::string text =
      "usage: velk-cli COMMAND FILE [OPTIONS]\n"
      "       velk-cli COMMAND --help | velk-cli --help | velk-cli --version\n\n"
      "Commands:\n";
  for (const CCommandSpec& command : commands) text += CommandUsageText(command);
  return text + "\n" + kStandardStreams + kExitStatuses;
}

// Fills the private members of CParsedCommand as its friend. A failed parse can leave the result
// partly filled, so it must be dropped then, as RunCommand does.
class CCommandLineParser {
 public:
  // False after naming what is wrong on standard error.
  static bool Parse(const CCommandSpec& command, const std::vector<std::string>& args, CParsedCommand& parsed) {
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& word = args[i];
      // A negative number is an operand of a command that takes numbers.
      const bool number = command.extraOperands > 0 && word.size() >= 2 && (std::isdigit(static_cast<unsigned char>(word[1])) || word[1] == '.');
      // A lone "-" is shorter than two characters and so counts as a file, which the commands take
      // as a standard stream. For probe, with two extra operands, "-5" and "-.5" land here as
      // coordinates.
      if (optionsEnded || word.size() < 2 || word[0] != '-' || number) {
        files.push_back(word);
        continue;
      }
      if (word == "--") {
        optionsEnded = true;
        continue;
      }
      // Without an equals sign, find gives npos and substr keeps the whole word as the name.
      const size_t equals = word.find('=');
      const std::string name = word.substr(0, equals);
      const COptionSpec* option = Find(command, name);
      if (!option) return Wrong(Format("%s: unknown option '%s' (velk-cli %s --help lists them)", command.name.c_str(),
                                       name.c_str(), command.name.c_str()));
      // Catches repeated switches too, since a switch is stored with an empty value.
      if (parsed.Has(name)) return Wrong(Format("%s: %s is given twice", command.name.c_str(), name.c_str()));
      std::string value;
      if (option->valueName.empty()) {
        if (equals != std::string::npos) return Wrong(Format("%s takes no value", name.c_str()));
      } else if (equals != std::string::npos) {
        value = word.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        // The next word is taken whatever it begins with, so "-o -" and "--from -1,2" work;
        // advancing i keeps it from being read again as an option.
        value = args[++i];
      } else {
        return Wrong(Format("%s needs a value (%s)", name.c_str(), option->valueName.c_str()));
      }
      if (!option->valueName.empty() && value.empty())
        return Wrong(Format("%s needs a value (%s)", name.c_str(), option->valueName.c_str()));
      if (!option->choices.empty() && !IsChoice(*option, value))
        return Wrong(Format("%s takes %s, not '%s'", name.c_str(), Join(option->choices, " or ").c_str(), value.c_str()));
      parsed.m_values[name] = value;
    }
    // Runs after all words are read, so options may come in any order and on either side of the
    // file.
    for (const COptionSpec& option : command.options) {
      if (option.required && !parsed.Has(option.name))
        return Wrong(Format("%s needs %s", command.name.c_str(), OptionWithValue(option).c_str()));
      if (!option.fallback.empty()) parsed.m_fallbacks[option.name] = option.fallback;
    }
    // The file itself plus the extra words: probe wants 1 + 2 = 3.
    const size_t wanted = 1 + static_cast<size_t>(command.extraOperands);
    if (files.size() != wanted) {
      if (files.empty()) return Wrong(Format("%s needs %s", command.name.c_str(), command.operand.c_str()));
      if (wanted > 1) return Wrong(Format("%s takes %s", command.name.c_str(), command.operand.c_str()));
      return Wrong(Format("%s takes one %s, got %zu: %s", command.name.c_str(), command.operand.c_str(), files.size(),
                          Join(files, " ").c_str()));
    }
    parsed.m_file = files[0];
    parsed.m_extra.assign(files.begin() + 1, files.end());
    return true;
  }

 private:
  static const COptionSpec* Find(const CCommandSpec& command, const std::string& name) {
    for (const COptionSpec& option : command.options)
      if (option.name == name) return &option;
    return nullptr;
  }
  static bool IsChoice(const COptionSpec& option, const std::string& value) {
    for (const std::string& choice : option.choices)
      if (choice == value) return true;
    return false;
  }
};

int RunCommand(const CCommandSpec& command, const std::vector<std::string>& args, CTerminalInterface& terminal) {
  // Help is looked for before parsing, so it works although the file or a required option is
  // absent. Words after "--" are operands and are not searched.
  for (const std::string& word : args) {
    if (word == "--") break;
    if (word == "--help" || word == "-h") {
      std::printf("usage: velk-cli %s %s [OPTIONS]\n\n%s\n%s", command.name.c_str(), command.operand.c_str(),
                  CommandUsageText(command).c_str(), kExitStatuses);
      return kExitSuccess;
    }
  }
  CParsedCommand parsed;
  if (!CCommandLineParser::Parse(command, args, parsed)) return kExitWrongLine;
  return command.run(parsed, terminal);
}
