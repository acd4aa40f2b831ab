/*
 * Turns UTF-8 text into 1-bit bitmaps, each kept for later calls with the same text and size.
 * TextBitmap hands the request to one shared CRasteriser, whose Get looks in its cache and calls
 * Make on a miss. Make decodes the text, has FreeType render each character in the font fontconfig
 * picked, lays the glyphs along a pen and merges them into one bitmap stored bottom row first. One
 * mutex covers the cache and the FreeType face, since both change during a request.
 */
#include "TextBitmaps.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <mutex>

namespace {

// The code points of UTF-8 text; a broken sequence gives U+FFFD.
std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length: 0xE6 >> 4 is 14, so three bytes. 0 marks a byte
    // that cannot start a character.
    const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(0xFFFD);
      // Only one byte is skipped, so decoding resumes at the very next one.
      ++i;
      continue;
    }
    // The mask strips the length bits, then each following byte adds six: E6 97 A5 gives 6, 0x197,
    // 0x65E5.
    char32_t cp = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length; ++k) cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += length;
  }
  return out;
}

// The font file fontconfig chooses for Japanese sans-serif text.
std::string JapaneseFontFile() {
  std::string file;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja"));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* path = nullptr;
    // The path belongs to the match pattern, so it is copied before the pattern is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) file = reinterpret_cast<char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return file;
}

class CRasteriser {
 public:
  CRasteriser() {
    if (FT_Init_FreeType(&m_library)) return;
    const std::string file = JapaneseFontFile();
    if (file.empty() || FT_New_Face(m_library, file.c_str(), 0, &m_face)) m_face = nullptr;
  }
  ~CRasteriser() {
    // The face goes first, because closing the library also destroys its faces.
    if (m_face) FT_Done_Face(m_face);
    if (m_library) FT_Done_FreeType(m_library);
  }

  const CTextBitmap* Get(const std::string& text, int pixelSize) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string key = std::to_string(pixelSize) + ":" + text;
    if (auto found = m_cache.find(key); found != m_cache.end()) return found->second.get();
    std::unique_ptr<CTextBitmap> bitmap = Make(text, pixelSize);
    // A null result is stored too, so a text that failed is not tried again. The map holds
    // pointers, so a rehash leaves bitmaps already handed out in place.
    return (m_cache[key] = std::move(bitmap)).get();
  }

 private:
  std::unique_ptr<CTextBitmap> Make(const std::string& text, int pixelSize) {
    if (!m_face || FT_Set_Pixel_Sizes(m_face, 0, pixelSize)) return nullptr;
    // FreeType's metrics are in 1/64 pixel, and the descender is negative below the base line:
    // -192 gives a descent of 3.
    const int ascent = static_cast<int>(m_face->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-(m_face->size->metrics.descender >> 6));
    struct CGlyph {
      int x, top;  // pen position and the glyph's top above the base line
      int width, rows, pitch;
      std::vector<uint8_t> bits;
    };
    std::vector<CGlyph> glyphs;
    int pen = 0;
    for (char32_t cp : CodePoints(text)) {
      if (FT_Load_Char(m_face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) continue;
      const FT_GlyphSlot g = m_face->glyph;
      const FT_Bitmap& b = g->bitmap;
      CGlyph glyph{pen + g->bitmap_left, g->bitmap_top, static_cast<int>(b.width), static_cast<int>(b.rows),
                   std::abs(b.pitch), {}};
      // The next FT_Load_Char overwrites the glyph slot, hence the copy.
      glyph.bits.assign(b.buffer, b.buffer + static_cast<size_t>(glyph.pitch) * glyph.rows);
      glyphs.push_back(std::move(glyph));
      pen += static_cast<int>(g->advance.x >> 6);
    }
    if (pen <= 0) return nullptr;
    auto bitmap = std::make_unique<CTextBitmap>();
    bitmap->width = pen;
    bitmap->height = ascent + descent;
    bitmap->below = descent;
    const int stride = (pen + 7) / 8;
    bitmap->rows.assign(static_cast<size_t>(stride) * bitmap->height, 0);
    for (const CGlyph& g : glyphs)
      for (int r = 0; r < g.rows; ++r) {
        // With descent 3 and top 10, the glyph's first row lands in row 12 and its tenth in row 3,
        // just above the base line.
        const int row = descent + g.top - 1 - r;  // counted from the bottom
        if (row < 0 || row >= bitmap->height) continue;
        for (int c = 0; c < g.width; ++c) {
          const int x = g.x + c;
          // Pixels outside the bitmap are dropped, such as those of a glyph reaching left of the
          // start.
          if (x < 0 || x >= pen || !(g.bits[static_cast<size_t>(r) * g.pitch + c / 8] & (0x80 >> (c % 8)))) continue;
          bitmap->rows[static_cast<size_t>(row) * stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
      }
    return bitmap;
  }

  FT_Library m_library = nullptr;
  FT_Face m_face = nullptr;
  std::mutex m_mutex;
  std::unordered_map<std::string, std::unique_ptr<CTextBitmap>> m_cache;
};

}  // namespace

bool NeedsTextBitmap(const std::string& text) {
  // Where char is signed, bytes beyond ASCII are negative, so the comparison needs the cast.
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

const CTextBitmap* TextBitmap(const std::string& text, int pixelSize) {
  static CRasteriser rasteriser;
  return rasteriser.Get(text, pixelSize);
}
