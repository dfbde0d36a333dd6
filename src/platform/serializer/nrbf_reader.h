#pragma once
// Reads an MS-NRBF stream into an object graph (nrbf_records.h), strictly and within bounds.
//
// Accepted: any record ids (negative ones included for unreferenced objects), references to
// records that come before or after, objects inline or at the top level, metadata reuse with
// ClassWithId, library records anywhere before a record, null runs, and arrays written either as
// the single-array records or as a one-dimensional BinaryArray.
//
// Rejected, with a reason that names the byte offset and what is wrong: a missing or foreign
// header, unknown and unsupported record types, truncation, lengths and counts that the rest of
// the file cannot hold, negative lengths, malformed or non-UTF-8 strings, booleans other than 0
// and 1, duplicate ids, references to ids never defined, reference cycles, records nested more
// than kMaxNesting deep, more than kMaxLibraries libraries, and bytes after MessageEnd.
//
// The reader never reads outside `data`. Its memory is bounded by a few dozen times the stream's
// size: every record it keeps took at least six bytes of the stream, and every member or array
// element it makes room for (a run of nulls included) is charged against the stream's length, so
// all arrays together hold at most one element per byte.

#include <cstdint>
#include <span>
#include <string>

#include "platform/serializer/nrbf_records.h"

namespace cb::nrbf {

/// Deepest nesting of inline records accepted (a save nests three deep).
inline constexpr int kMaxNesting = 32;
/// Most library records accepted (a save has one).
inline constexpr std::size_t kMaxLibraries = 1024;

/// Replaces `out` with the graph of `data`. False, with `reason` set, when the stream is rejected;
/// `out` is then unspecified.
bool ReadGraph(std::span<const std::uint8_t> data, Graph& out, std::string* reason);

}  // namespace cb::nrbf
