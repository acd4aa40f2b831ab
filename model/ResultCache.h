#pragma once

// The per-element results a mode derives from the node results (flow
// velocities, structural stresses), computed on first use. One pointer while
// empty, which every element is until a result is shown.
class CResultCache {
 public:
  CResultCache() = default;
  CResultCache(const CResultCache& other);
  CResultCache(CResultCache&& other) noexcept : m_block(other.m_block) { other.m_block = nullptr; }
  ~CResultCache() { Free(); }
  CResultCache& operator=(const CResultCache& other);
  CResultCache& operator=(CResultCache&& other) noexcept;

  int Count() const { return m_block ? static_cast<int>(m_block[0]) : 0; }
  bool IsEmpty() const { return m_block == nullptr; }
  // n zeros (none for n <= 0); the old values are dropped.
  void Resize(int n);
  void Free();
  double& At(int i) { return m_block[i + 1]; }
  double At(int i) const { return m_block[i + 1]; }

 private:
  double* m_block = nullptr;  // owned: the count, then the values
};
