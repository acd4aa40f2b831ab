#pragma once
#include <string>

// What an engine message means, in English, for the command line's errors;
// empty for a message without one.
std::string MessageGloss(const std::string& message);
