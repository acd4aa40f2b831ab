// A selection change patches the colours of a recording instead of
// recording the model again: the changed entities, drawn again, lend each
// of their primitives' groups (and items) one colour.
#include <cstring>

#include "SceneRecording.h"

namespace {

constexpr int32_t kNoSlot = -1;

// The one colour of primitive i; false when its vertices differ.
bool PrimitiveColour(const CSceneRecording::CGroup& g, size_t i, uint32_t& colour) {
  if (g.kind == CSceneRecording::Kind::TriangleEdges) {
    colour = g.colours[i];
    return true;
  }
  const int per = g.PerPrimitive();
  const CSceneRecording::CVertex* v = &g.vertices[i * per];
  std::memcpy(&colour, v[0].rgba, 4);
  for (int k = 1; k < per; ++k)
    if (std::memcmp(v[k].rgba, v[0].rgba, 4) != 0) return false;
  return true;
}

void SetPrimitiveColour(CSceneRecording::CGroup& g, size_t i, uint32_t colour) {
  if (g.kind == CSceneRecording::Kind::TriangleEdges) {
    g.colours[i] = colour;
    return;
  }
  const int per = g.PerPrimitive();
  for (int k = 0; k < per; ++k) std::memcpy(g.vertices[i * per + k].rgba, &colour, 4);
}

// An item lends its colour (with its type, which must stay): an entity
// whose items change their kind with the selection is recorded anew.
bool ItemKey(const CSceneRecording::CItem& item, uint32_t& key) {
  if (item.colour < 0 || item.colour > 0xFFFFFF) return false;
  key = static_cast<uint32_t>(item.colour) | static_cast<uint32_t>(item.type) << 24;
  return true;
}

// Per changed entity (its slot): the colour it lends and how many
// primitives it drew, and how many of its primitives the recording has.
struct CTally {
  std::vector<uint32_t> colour, drawn, recorded;
  explicit CTally(size_t slots) : colour(slots, 0), drawn(slots, 0), recorded(slots, 0) {}
  bool Lend(int32_t slot, uint32_t c) {
    if (drawn[slot]++ == 0) colour[slot] = c;
    return colour[slot] == c;
  }
  bool Alike() const { return drawn == recorded; }
};

}  // namespace

bool CSceneRecording::Recolour(const CSceneRecording& drawn, int maxName) {
  if (maxName < 0) return false;
  std::vector<int32_t> slotOf(static_cast<size_t>(maxName) + 1, kNoSlot);
  int32_t slots = 0;
  bool named = true;
  auto take = [&](int name) {
    if (name <= 0 || name > maxName) {
      named = false;
      return;
    }
    if (slotOf[name] == kNoSlot) slotOf[name] = slots++;
  };
  for (const CGroup& g : drawn.m_groups)
    for (int name : g.names) take(name);
  for (const CItem& item : drawn.m_items) take(item.name);
  if (!named) return false;
  auto slot = [&](int name) { return name > 0 && name <= maxName ? slotOf[name] : kNoSlot; };

  std::vector<uint8_t> matched(m_groups.size(), 0);
  for (const CGroup& d : drawn.m_groups) {
    if (d.Count() == 0) continue;
    auto same = [&](const CGroup& g) { return g.kind == d.kind && g.size == d.size && g.layer == d.layer; };
    size_t k = 0;
    while (k < m_groups.size() && !same(m_groups[k])) ++k;
    if (k == m_groups.size()) return false;
    matched[k] = 1;
    CGroup& g = m_groups[k];
    CTally tally(static_cast<size_t>(slots));
    for (size_t i = 0; i < d.Count(); ++i) {
      uint32_t c = 0;
      if (!PrimitiveColour(d, i, c) || !tally.Lend(slotOf[d.names[i]], c)) return false;
    }
    for (size_t i = 0; i < g.Count(); ++i) {
      const int32_t s = slot(g.names[i]);
      if (s == kNoSlot) continue;
      if (tally.drawn[s] == 0) return false;
      ++tally.recorded[s];
      SetPrimitiveColour(g, i, tally.colour[s]);
    }
    if (!tally.Alike()) return false;
  }
  // A group the changed entities no longer draw into must not hold them.
  for (size_t k = 0; k < m_groups.size(); ++k) {
    if (matched[k]) continue;
    for (int name : m_groups[k].names)
      if (slot(name) != kNoSlot) return false;
  }

  // Items lend their colour per entity and type: a node's sphere and its
  // name are two items of one entity.
  constexpr size_t kItemTypes = 4;
  auto itemSlot = [](int32_t s, const CItem& item) { return s * kItemTypes + static_cast<size_t>(item.type); };
  CTally tally(static_cast<size_t>(slots) * kItemTypes);
  for (const CItem& item : drawn.m_items) {
    uint32_t key = 0;
    if (!ItemKey(item, key) || !tally.Lend(itemSlot(slotOf[item.name], item), key)) return false;
  }
  for (CItem& item : m_items) {
    const int32_t s = slot(item.name);
    if (s == kNoSlot) continue;
    const size_t k = itemSlot(s, item);
    if (tally.drawn[k] == 0) return false;
    ++tally.recorded[k];
    item.colour = static_cast<int>(tally.colour[k] & 0xFFFFFF);
  }
  return tally.Alike();
}
