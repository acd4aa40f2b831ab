/*
 * Copies, moves and resizes an owned block of doubles, with Resize alone allocating it and Free
 * alone deleting it.
 */
#include "ResultCache.h"

#include <algorithm>

CResultCache::CResultCache(const CResultCache& other) { *this = other; }

CResultCache& CResultCache::operator=(const CResultCache& other) {
  if (this == &other) return *this;
  Resize(other.Count());
  // The extra element is the count in front of the values.
  if (m_block) std::copy(other.m_block, other.m_block + other.Count() + 1, m_block);
  return *this;
}

CResultCache& CResultCache::operator=(CResultCache&& other) noexcept {
  if (this != &other) {
    Free();
    m_block = other.m_block;
    other.m_block = nullptr;
  }
  return *this;
}

void CResultCache::Resize(int n) {
  Free();
  if (n <= 0) return;
  // Three values take four doubles, all zeroed by the parentheses.
  m_block = new double[n + 1]();
  m_block[0] = n;
}

void CResultCache::Free() {
  delete[] m_block;
  m_block = nullptr;
}
