/*
 * Checks the English glosses that MessageGloss gives for the engine's messages. The message texts
 * are scanned out of the source headers at run time, and each must yield a non-empty gloss. Fixed
 * texts then check the choice between similar messages and the answer for an unknown one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "MessageGloss.h"
#include "Messages.h"

namespace {

// The texts of every message header of the engine (namespace msg's
// "inline constexpr const char* kName = "..." "...";"), read from the
// sources as they stand, so that a message added anywhere is seen here.
std::vector<std::pair<std::string, std::string>> EngineMessages() {
  std::vector<std::pair<std::string, std::string>> messages;
  // Group 1 is the constant's name, group 2 its run of adjacent literals, which may span lines.
  const std::regex definition(R"re(inline constexpr const char\* (k\w+) =((?:\s*"(?:[^"\\]|\\.)*")+);)re");
  const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(VELK_SOURCE_DIR)) {
    const std::string path = entry.path().string();
    const bool header = path.ends_with("Messages.h") || path.ends_with("/modes/VtkExport.h");
    if (!header || path.find("/build") != std::string::npos || path.find("/tests/") != std::string::npos) continue;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (std::sregex_iterator m(source.begin(), source.end(), definition), end; m != end; ++m) {
      std::string value;
      // Kept in a named string because the iterators below point into it.
      const std::string pieces = (*m)[2];
      for (std::sregex_iterator l(pieces.begin(), pieces.end(), literal); l != end; ++l) value += (*l)[1];
      // The source spells a line end as backslash and letter; the compiled message holds the
      // control character.
      value = std::regex_replace(value, std::regex(R"(\\r)"), "\r");
      value = std::regex_replace(value, std::regex(R"(\\n)"), "\n");
      messages.emplace_back(entry.path().filename().string() + ": " + std::string((*m)[1]), value);
    }
  }
  return messages;
}

}  // namespace

TEST(MessageGloss, EveryMessageOfTheEngineHasItsEnglishGloss) {
  const auto messages = EngineMessages();
  // Without this, an empty scan would pass the loop below unchecked.
  ASSERT_GT(messages.size(), 50u) << "the message headers were not found under " << VELK_SOURCE_DIR;
  for (const auto& [name, text] : messages) EXPECT_NE(MessageGloss(text), "") << name << " has no gloss";
}

TEST(MessageGloss, OfMessagesThatBeginAlikeTheLongerOneTells) {
  EXPECT_EQ(MessageGloss(msg::kCannotCalculate), "the model is not complete: a condition or a property is missing");
  EXPECT_EQ(MessageGloss("計算できません。\r\n面積が0の要素があります(要素ID:7)。\r\n"),
            "an element has no area: its corners coincide or lie on one line");
  // An unknown text gives an empty string, which the test above relies on to detect a missing
  // gloss.
  EXPECT_EQ(MessageGloss("no such message"), "");
}
