#pragma once
#include <vector>

#include "CommandLine.h"

// The commands of velk-cli with their options, in the order the usage
// lists them.
const std::vector<CCommandSpec>& Commands();
