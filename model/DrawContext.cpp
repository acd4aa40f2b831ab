/*
 * Keeps a pointer to the current draw context that is never null: clearing it falls back to a
 * context whose primitives do nothing.
 */
#include "DrawContext.h"

namespace {
CDrawContext g_silentContext;
CDrawContext* g_context = &g_silentContext;
}  // namespace

void SetDrawContext(CDrawContext* context) { g_context = context ? context : &g_silentContext; }

CDrawContext& DrawContext() { return *g_context; }

CDrawContextScope::CDrawContextScope(CDrawContext& context) : m_previous(g_context) { SetDrawContext(&context); }

CDrawContextScope::~CDrawContextScope() { SetDrawContext(m_previous); }
