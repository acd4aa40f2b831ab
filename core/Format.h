#pragma once
#include <string>

// printf-style formatting into a string ("%g", "%d", ... as the texts use).
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
