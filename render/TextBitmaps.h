#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Texts that the bitmap fonts of GLUT cannot show (Japanese names, any
// character beyond ASCII), rasterised once with FreeType in a font that
// fontconfig names for Japanese, as 1-bit bitmaps for glBitmap. Without such
// a font there is none, and the caller draws what GLUT can.
struct CTextBitmap {
  int width = 0, height = 0;  // pixels
  int below = 0;              // rows below the base line
  std::vector<uint8_t> rows;  // bottom row first, (width + 7) / 8 bytes a row, high bit left
};

// Whether the text needs a bitmap of its own (it holds a byte beyond ASCII).
bool NeedsTextBitmap(const std::string& text);

// The bitmap of the UTF-8 text at the pixel size, made at the first call;
// null when no font was found or the text draws nothing.
const CTextBitmap* TextBitmap(const std::string& text, int pixelSize);
