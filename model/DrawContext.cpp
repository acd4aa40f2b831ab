/*
 * Holds the one current context as a pointer that starts at a silent object and returns to it on
 * null, so DrawContext() needs no null check. Scopes nest: each saves the pointer it replaces and
 * puts it back.
 */
#include "DrawContext.h"

namespace {
CDrawContext g_silentContext;
CDrawContext* g_context = &g_silentContext;
}  // namespace

void ArrowHead(const CDrawPoint& tail, const CDrawPoint& tip, CDrawPoint head[3]) {
  const double dx = tip.x - tail.x, dy = tip.y - tail.y;
  const CDrawPoint back{tip.x - dx / 6, tip.y - dy / 6, tip.z};
  // For an arrow from (0, 0) to (12, 0) the corners are (10, 1) and (10, -1).
  head[0] = tip;
  head[1] = {back.x - dy / 12, back.y + dx / 12, tip.z};
  head[2] = {back.x + dy / 12, back.y - dx / 12, tip.z};
}

void CDrawContext::Arrow(const CDrawPoint& tail, const CDrawPoint& tip) {
  const CDrawPoint shaft[2] = {tail, tip};
  LineLoop(shaft, 2);
  CDrawPoint head[3];
  ArrowHead(tail, tip, head);
  LineLoop(head, 3);
}

void SetDrawContext(CDrawContext* context) { g_context = context ? context : &g_silentContext; }

CDrawContext& DrawContext() { return *g_context; }

CDrawContextScope::CDrawContextScope(CDrawContext& context) : m_previous(g_context) { SetDrawContext(&context); }

CDrawContextScope::~CDrawContextScope() { SetDrawContext(m_previous); }
