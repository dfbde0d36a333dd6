#pragma once
// Writes an object graph as one MS-NRBF stream, laid out the way the .NET runtime lays it out:
// header, the library records, the root object, then every object it references in the order
// first referenced. Strings and instances of value-type classes are written inline where first
// referenced; later references to them, and every reference to an array or a reference-type
// instance, are MemberReference records. The first instance of a class carries its metadata;
// later ones reuse it with ClassWithId. Runs of nulls in arrays become ObjectNullMultiple256 or
// ObjectNullMultiple. Objects with a non-positive id (which the format forbids references to) are
// always written inline where referenced, so a graph the reader accepted can be written back.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/serializer/nrbf_records.h"

namespace cb::nrbf {

/// Appends the stream for `graph` to `out`. False, with `reason` set, when the graph is not one
/// the format can express (a missing root, a dangling reference, a member value that does not fit
/// its declared type); `out` then holds an incomplete stream.
bool WriteGraph(const Graph& graph, std::vector<std::uint8_t>& out, std::string* reason);

}  // namespace cb::nrbf
