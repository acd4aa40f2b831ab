/*
 * Draws a result's colour bar as stacked quads, each coloured by the value of its own band.
 */
#include "Legend.h"

#include "ColorScale.h"
#include "DrawContext.h"
#include "Format.h"

void CLegend::DrawLegend(const std::string& title) const {
  CDrawContext& dc = DrawContext();
  dc.Colour(0x00FFFF);
  dc.Text({1, 0, 0}, DrawFont::Helvetica12, title);
  for (int i = 0; i < kBands; ++i) {
    const double v = BandValue(i);
    // Band 0 starts at -0.2 and band 1000 ends at -1.201, each beginning where the one above ends.
    const double top = -0.2 - 0.001 * i;
    const CDrawPoint band[4] = {{0, top, 0}, {1, top, 0}, {1, top - 0.001, 0}, {0, top - 0.001, 0}};
    dc.Quad(band, ValueToColor(v, m_maximum, m_minimum));
    // Bands 0, 200, ... 1000 carry the labels; the odd band count puts the last one on the
    // minimum.
    if (i % 200 == 0) {
      dc.Colour(0xFFFFFF);
      dc.Text({1.2, top - 0.0005, 0}, DrawFont::Helvetica12, Format("%g", v));
    }
  }
}

