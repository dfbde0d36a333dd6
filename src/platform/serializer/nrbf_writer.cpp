/*
 * Turns an object graph into a record stream by walking it from the root. Run writes the header
 * and libraries, then takes objects off a queue one by one; writing an object walks its values,
 * and each reference met there is nested on the spot, or written as an id with its target queued
 * if still unseen. The per-object state ties these together, so that an object is written once
 * even when the graph has cycles. Records gather in a buffer of the writer and reach the caller's
 * vector after the end record.
 */
#include "platform/serializer/nrbf_writer.h"

#include <deque>

#include "platform/serializer/nrbf_record_writer.h"

namespace cb::nrbf {
namespace {

// Inline records nest; past this depth a value-type instance is written by reference instead,
// which is just as valid and keeps the reader's nesting limit out of reach.
constexpr int kMaxInlineDepth = 16;

class GraphWriter {
 public:
  // The graph is held by reference and must outlive the writer. State is indexed by an object's
  // position in graph.objects, metadataId by its class's position in graph.classes.
  explicit GraphWriter(const Graph& g) : graph(g), state(g.objects.size(), State::Unseen), metadataId(g.classes.size(), 0) {}

  bool Run(std::vector<std::uint8_t>& out, std::string* reason) {
    w.Reserve(graph.bytes.size() + graph.text.size() + graph.values.size() * 9 + graph.objects.size() * 10 + 256);
    std::uint32_t root = graph.index.Find(graph.rootId);
    if (root == IdIndex::kNone)
      return Fail(reason, "the root object " + std::to_string(graph.rootId) + " is not in the graph");
    w.Header(graph.rootId);
    for (const auto& l : graph.libraries) w.Library(l.id, l.name);
    state[root] = State::Queued;
    queue.push_back(root);
    // The queue is first in, first out, which gives the order of first reference. Writing one
    // object may append more, so the loop ends when nothing reachable is left or an error is set.
    while (!queue.empty() && error.empty()) {
      auto at = queue.front();
      queue.pop_front();
      if (state[at] == State::Written) continue;
      WriteObject(at, 0);
    }
    if (!error.empty()) return Fail(reason, error);
    w.MessageEnd();
    if (out.empty()) {
      out = w.Take();
    } else {
      const auto& bytes = w.Bytes();
      out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return true;
  }

 private:
  enum class State : std::uint8_t { Unseen, Queued, Written };

  bool Fail(std::string* reason, const std::string& why) {
    if (reason) *reason = why;
    return false;
  }

  bool Inlinable(const Object& o) const {
    return o.kind == ObjectKind::String ||
           (o.kind == ObjectKind::ClassInstance && graph.classes[o.typeIndex].valueType);
  }

  void WriteObject(std::uint32_t at, int depth) {
    // Marked before the contents are written, so an object that refers to itself, directly or
    // through inline members, gets a MemberReference instead of endless recursion.
    state[at] = State::Written;
    const Object& o = graph.objects[at];
    switch (o.kind) {
      case ObjectKind::String:
        w.String(o.id, graph.TextOf(o));
        break;
      case ObjectKind::PrimitiveArray:
        w.PrimitiveArray(o.id, o.elementType, static_cast<std::int32_t>(o.count), graph.BytesOf(o));
        break;
      case ObjectKind::StringArray:
        w.StringArray(o.id, static_cast<std::int32_t>(o.count));
        WriteElements(o, depth);
        break;
      case ObjectKind::ClassArray:
        w.BinaryArray(o.id, static_cast<std::int32_t>(o.count), graph.elementTypes[o.typeIndex]);
        WriteElements(o, depth);
        break;
      case ObjectKind::ClassInstance: {
        const ClassInfo& c = graph.classes[o.typeIndex];
        // Zero means that no instance has carried this class's metadata yet. Later instances name
        // the id stored here, so it must belong to an object already begun in the stream.
        if (metadataId[o.typeIndex] == 0) {
          metadataId[o.typeIndex] = o.id;
          w.ClassWithMembersAndTypes(o.id, c);
        } else {
          w.ClassWithId(o.id, metadataId[o.typeIndex]);
        }
        auto members = graph.ValuesOf(o);
        // Checked before the loop because members[i] is paired with memberTypes[i] by position.
        if (members.size() != c.memberTypes.size()) {
          error = "object " + std::to_string(o.id) + " has " + std::to_string(members.size()) +
                  " values for the " + std::to_string(c.memberTypes.size()) + " members of " + c.name;
          return;
        }
        for (std::size_t i = 0; i < members.size(); ++i) {
          const MemberType& t = c.memberTypes[i];
          // A primitive member goes out as a bare value without a record of its own. The reader
          // takes its type from the class metadata, so a value of another type would put
          // everything after it out of step.
          if (t.binaryType == BinaryType::Primitive) {
            if (members[i].kind != Value::Kind::Primitive || members[i].type != t.primitive) {
              error = c.name + "." + c.memberNames[i] + " must hold a " + PrimitiveName(t.primitive);
              return;
            }
            w.Primitive(members[i]);
          } else {
            WriteReference(members[i], depth);
          }
        }
        break;
      }
    }
  }

  void WriteElements(const Object& o, int depth) {
    auto elements = graph.ValuesOf(o);
    std::size_t i = 0;
    while (i < elements.size() && error.empty()) {
      if (elements[i].kind == Value::Kind::Null) {
        // For A, null, null, null, B the run starts at i = 1 and stops at 4, giving one record for
        // 3 nulls, and writing resumes with B.
        std::size_t run = i;
        while (run < elements.size() && elements[run].kind == Value::Kind::Null) ++run;
        w.Nulls(static_cast<std::int32_t>(run - i));
        i = run;
      } else {
        WriteReference(elements[i++], depth);
      }
    }
  }

  void WriteReference(const Value& v, int depth) {
    if (v.kind == Value::Kind::Null) {
      w.ObjectNull();
      return;
    }
    if (v.kind != Value::Kind::Reference) {
      error = "a primitive " + PrimitiveName(v.type) + " stands where an object is expected";
      return;
    }
    std::uint32_t at = graph.index.Find(v.reference);
    if (at == IdIndex::kNone) {
      error = "reference to object " + std::to_string(v.reference) + ", which is not in the graph";
      return;
    }
    // An object with a non-positive id cannot be referenced, so it stands where it is used.
    bool mustInline = v.reference <= 0;
    // The depth counts nested records below a queued object, which starts at 0. A chain of
    // value-type instances nests down to depth 16; the next one is queued and begins again at 0. A
    // non-positive id ignores the limit.
    if (state[at] == State::Unseen && (mustInline || (Inlinable(graph.objects[at]) && depth < kMaxInlineDepth))) {
      WriteObject(at, depth + 1);
      return;
    }
    // The reference may come before its target in the stream. Only an unseen target is queued, so
    // many references to one array still queue it once.
    w.MemberReference(v.reference);
    if (state[at] == State::Unseen) {
      state[at] = State::Queued;
      queue.push_back(at);
    }
  }

  const Graph& graph;
  RecordWriter w;
  std::vector<State> state;
  std::vector<std::int32_t> metadataId;
  std::deque<std::uint32_t> queue;
  // Empty while all goes well. Any text stops the loops in Run and WriteElements and becomes the
  // caller's reason.
  std::string error;
};

}  // namespace

bool WriteGraph(const Graph& graph, std::vector<std::uint8_t>& out, std::string* reason) {
  return GraphWriter(graph).Run(out, reason);
}

}  // namespace cb::nrbf
