#pragma once
#include <string_view>

// Fast reading of the plain number lines that make up nearly all of a mesh
// or model text file, with exactly the values sscanf gives for them. A line
// is plain when, after white space, it holds the asked numbers as plain
// decimals ("%d": at most nine digits with an optional sign; "%lf": digits
// with an optional point, fraction and exponent), each followed by white
// space or the end. For anything else (text, hexadecimal, inf or nan, out
// of range, more digits) the functions return false and the caller scans
// the line with sscanf as before, so every line reads as sscanf reads it.
//
// `fields` names the conversions in order: 'd' an int, 'f' a double; the
// results go to the int or the double outputs in that order.
bool ScanPlainNumbers(std::string_view line, const char* fields, int* ints, double* doubles);
