#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

class CArchive;

// The name of a node. Nearly every node keeps the default name of its id,
// "観測点<id>"; that name is remembered by its id alone, so millions of nodes
// cost no string each. Any other name is held as text. Reads like a string:
// compares with text, converts to std::string, takes text by assignment.
class CNodeName {
 public:
  CNodeName() = default;
  CNodeName(const CNodeName& other);
  CNodeName(CNodeName&& other) noexcept;
  ~CNodeName();
  CNodeName& operator=(const CNodeName& other);
  CNodeName& operator=(CNodeName&& other) noexcept;
  CNodeName& operator=(std::string_view text);

  // "観測点<id>".
  void SetDefault(int id);
  std::string Str() const;
  operator std::string() const { return Str(); }
  bool empty() const { return m_bits == 0; }

  // As the archive's string: Shift-JIS bytes with their length prefix.
  void Serialize(CArchive& ar);

  friend bool operator==(const CNodeName& name, std::string_view text);
  friend bool operator==(const CNodeName& a, const CNodeName& b) { return a == std::string_view(b.Str()); }
  friend std::ostream& operator<<(std::ostream& out, const CNodeName& name);

 private:
  bool IsDefault() const { return (m_bits & 1) != 0; }
  int DefaultId() const { return static_cast<int32_t>(static_cast<uint32_t>(m_bits >> 1)); }
  const std::string* Text() const { return reinterpret_cast<const std::string*>(m_bits); }
  void Release();
  void SetText(std::string text);

  // 0: the empty name; odd: the default name of the id in the upper bits;
  // otherwise an owned std::string.
  uintptr_t m_bits = 0;
};
