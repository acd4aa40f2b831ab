/*
 * Builds the XML and the binary data side by side. Each array passes through CAppender, which
 * returns the element for the XML and adds the compressed bytes to its own buffer. VtuBytes
 * fetches that buffer once all arrays are listed and places it behind them as one raw section. The
 * order of the Array calls thus fixes the offsets. PvdBytes needs none of this and writes plain
 * XML.
 */
#include "VtuWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "Format.h"

namespace {

constexpr std::size_t kBlockSize = 1 << 18;  // uncompressed bytes per zlib block

// Characters that cannot stand in an XML attribute value as they are.
std::string XmlAttribute(const std::string& s) {
  // One pass over the input, so the "&" of an inserted entity is not escaped again.
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

void PutUInt64(std::string& out, uint64_t v) {
  // Lowest byte first whatever the machine, as the file's byte_order says: 258 gives the bytes 2,
  // 1 and six zeros.
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// One array's appended data: the block count, the block size, the size of
// the last block, the compressed size of each block, then the blocks. The
// blocks are compressed on several threads.
std::string CompressedArray(const void* data, std::size_t bytes) {
  // Rounds up: 600000 bytes give three blocks, two of 262144 and one of 75712. No bytes give no
  // blocks.
  const std::size_t blocks = (bytes + kBlockSize - 1) / kBlockSize;
  std::vector<std::string> compressed(blocks);
  auto compressBlock = [&](std::size_t b) {
    const std::size_t size = std::min(kBlockSize, bytes - b * kBlockSize);
    // compressBound is the worst case, so the output has room; the second resize cuts it to the
    // length compress2 reports.
    uLongf length = compressBound(size);
    std::string& out = compressed[b];
    out.resize(length);
    compress2(reinterpret_cast<Bytef*>(out.data()), &length,
              reinterpret_cast<const Bytef*>(data) + b * kBlockSize, size, Z_BEST_SPEED);
    out.resize(length);
  };
  // hardware_concurrency may return 0, which max turns into 1. Without blocks the result is 0 and
  // the plain loop below does nothing.
  const std::size_t threads =
      std::min<std::size_t>({blocks, std::max(1u, std::thread::hardware_concurrency()), 8});
  if (threads <= 1) {
    for (std::size_t b = 0; b < blocks; ++b) compressBlock(b);
  } else {
    std::vector<std::thread> pool;
    for (std::size_t t = 0; t < threads; ++t)
      pool.emplace_back([&, t] {
        // With 3 threads, thread 1 takes blocks 1, 4, 7 and so on. No two threads touch the same
        // string and the vector keeps its size, so no lock is needed.
        for (std::size_t b = t; b < blocks; b += threads) compressBlock(b);
      });
    // The sizes below may be read only after every thread has finished.
    for (auto& th : pool) th.join();
  }
  std::string out;
  PutUInt64(out, blocks);
  PutUInt64(out, kBlockSize);
  // An exact multiple gives a full last block: 524288 bytes are two blocks, and 524288 - 262144 =
  // 262144.
  PutUInt64(out, blocks == 0 ? 0 : bytes - (blocks - 1) * kBlockSize);
  for (const auto& c : compressed) PutUInt64(out, c.size());
  for (const auto& c : compressed) out += c;
  return out;
}

// The XML of the DataArrays and their appended data, offsets counted from
// the start of the appended data.
class CAppender {
 public:
  std::string Array(const char* type, const std::string& name, const std::string& unit, int components,
                    const void* data, std::size_t bytes) {
    std::string xml = Format(R"(<DataArray type="%s")", type);
    if (!name.empty()) xml += " Name=\"" + XmlAttribute(name) + "\"";
    if (components != 1) xml += Format(R"( NumberOfComponents="%d")", components);
    if (!unit.empty()) xml += " Unit=\"" + XmlAttribute(unit) + "\"";
    // Must come before the append, as the offset is the length so far: 0 for the first array, then
    // the first one's headers and blocks together for the second.
    xml += Format(R"( format="appended" offset="%zu"/>)", m_data.size()) + "\n";
    m_data += CompressedArray(data, bytes);
    return xml;
  }
  std::string Doubles(const CVtkArray& a) {
    return Array("Float64", a.name, a.unit, a.components, a.values.data(), a.values.size() * sizeof(double));
  }
  const std::string& Data() const { return m_data; }

 private:
  std::string m_data;
};

std::string DataSection(CAppender& appender, const char* tag, const std::vector<CVtkArray>& arrays) {
  std::string xml = Format("      <%s", tag);
  // The first scalar and vector arrays are the ones shown by default.
  for (const char* role : {"Scalars", "Vectors"})
    for (const auto& a : arrays)
      if ((a.components == 1) == (role[0] == 'S')) {
        // One component matches "Scalars", another count "Vectors"; the break keeps each attribute
        // from appearing twice.
        xml += Format(" %s=\"", role) + XmlAttribute(a.name) + "\"";
        break;
      }
  xml += ">\n";
  for (const auto& a : arrays) xml += "        " + appender.Doubles(a);
  return xml + Format("      </%s>\n", tag);
}

}  // namespace

std::string VtuBytes(const CVtkGrid& grid) {
  const std::size_t points = grid.points.size() / 3, cells = grid.connectivity.size() / 3;
  std::vector<int32_t> offsets(cells);
  // Each entry is the end of its cell in the connectivity: three triangles give 3, 6, 9.
  for (std::size_t c = 0; c < cells; ++c) offsets[c] = static_cast<int32_t>(3 * (c + 1));
  const std::vector<uint8_t> types(cells, 5);  // VTK_TRIANGLE

  CAppender appender;
  std::string xml = "<?xml version=\"1.0\"?>\n";
  xml += "<VTKFile type=\"UnstructuredGrid\" version=\"1.0\" byte_order=\"LittleEndian\" header_type=\"UInt64\" "
         "compressor=\"vtkZLibDataCompressor\">\n";
  xml += "  <UnstructuredGrid>\n";
  xml += Format("    <Piece NumberOfPoints=\"%zu\" NumberOfCells=\"%zu\">\n", points, cells);
  xml += DataSection(appender, "PointData", grid.pointData);
  xml += DataSection(appender, "CellData", grid.cellData);
  xml += "      <Points>\n        " +
         appender.Array("Float64", "Points", "", 3, grid.points.data(), grid.points.size() * sizeof(double)) +
         "      </Points>\n";
  xml += "      <Cells>\n";
  xml += "        " + appender.Array("Int32", "connectivity", "", 1, grid.connectivity.data(),
                                     grid.connectivity.size() * sizeof(int32_t));
  xml += "        " + appender.Array("Int32", "offsets", "", 1, offsets.data(), offsets.size() * sizeof(int32_t));
  xml += "        " + appender.Array("UInt8", "types", "", 1, types.data(), types.size());
  xml += "      </Cells>\n    </Piece>\n  </UnstructuredGrid>\n";
  // The underscore marks where the raw data begins; offset 0 is the byte right after it, so
  // nothing may come between.
  xml += "  <AppendedData encoding=\"raw\">\n   _";
  xml += appender.Data();
  xml += "\n  </AppendedData>\n</VTKFile>\n";
  return xml;
}

std::string PvdBytes(const std::vector<std::pair<double, std::string>>& steps) {
  std::string xml = "<?xml version=\"1.0\"?>\n";
  xml += "<VTKFile type=\"Collection\" version=\"1.0\" byte_order=\"LittleEndian\">\n  <Collection>\n";
  // 17 significant digits let a reader get back exactly the same double.
  for (const auto& [time, file] : steps)
    xml += Format("    <DataSet timestep=\"%.17g\" part=\"0\" file=\"", time) + XmlAttribute(file) + "\"/>\n";
  return xml + "  </Collection>\n</VTKFile>\n";
}
