#pragma once
#include <string>

// The text of a dialog's number fields as the form reads it on OK: blanks
// around the number are allowed, anything else after it ("1.5x") is not.
// Read in the "C" manner whatever the locale of the program.

// A finite number; false for any other text (also "nan", "inf", and a number
// beyond the range of a double).
bool ParseDoubleField(const std::string& text, double& value);

enum class IntFieldStatus { Ok, NotAnInteger, OutOfRange };
// An integer in minimum..maximum, both included.
IntFieldStatus ParseIntField(const std::string& text, int minimum, int maximum, int& value);
