// Feeds arbitrary bytes to the save-file reader. Beyond not crashing, what it accepts must write
// back and read back the same: the record bit for bit, the general graph at least as readable.
#include <cstdint>
#include <string>
#include <vector>

#include "core/my_level_data.h"
#include "platform/serializer/nrbf_reader.h"
#include "platform/serializer/nrbf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  std::string reason;

  cb::nrbf::Graph graph;
  if (cb::nrbf::ReadGraph(bytes, graph, &reason)) {
    std::vector<std::uint8_t> written;
    if (!cb::nrbf::WriteGraph(graph, written, &reason)) __builtin_trap();
    cb::nrbf::Graph again;
    if (!cb::nrbf::ReadGraph(written, again, &reason)) __builtin_trap();
  } else if (reason.empty()) {
    __builtin_trap();
  }

  reason.clear();
  auto record = cb::DecodeLevelData(bytes, &reason);
  if (!record) {
    if (reason.empty()) __builtin_trap();
    return 0;
  }
  std::vector<std::uint8_t> saved;
  if (!cb::EncodeLevelData(*record, saved, &reason)) {
    // A wasteful file may share long layer names within its budget while our compact rewrite
    // of it would not; that refusal is the only one allowed.
    if (reason.find("layer names") == std::string::npos) __builtin_trap();
    return 0;
  }
  auto back = cb::DecodeLevelData(saved, &reason);
  if (!back || !back->SameBits(*record)) __builtin_trap();
  return 0;
}
