#include "fill/scan/row_words.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fill/number_text.h"

namespace Scanfill {
namespace {

// A row says this many of its values, spans and edges at most; the rest are counted.
constexpr std::size_t kSaidAtMost = 8;

// "a", "a and b", "a, b and c"; beyond kSaidAtMost items, "a, b, ... and 5 more values".
std::string listOf(const std::vector<std::string>& items, const std::string& more) {
  const std::size_t said = items.size() > kSaidAtMost ? kSaidAtMost : items.size();
  std::string text;
  for (std::size_t i = 0; i < said; ++i) {
    if (i > 0) text += (i + 1 == items.size()) ? " and " : ", ";
    text += items[i];
  }
  if (said < items.size()) text += " and " + std::to_string(items.size() - said) + " " + more;
  return text;
}

std::string capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

// The edges of a row's value.
struct ValueEdges {
  const std::size_t* edges;
  std::size_t count;
};

ValueEdges edgesOf(const RowReport& row, const RowValue& value) {
  return {row.edges.data() + value.firstEdge, value.edgeCount};
}

// "edge 3", "edges 1 and 2".
std::string named(const RunFacts& facts, ValueEdges v) {
  std::vector<std::string> numbers;
  for (std::size_t i = 0; i < v.count; ++i) numbers.push_back(facts.edgeNumber(v.edges[i]));
  return (v.count == 1 ? "edge " : "edges ") + listOf(numbers, "more");
}

// Whether every edge of a value has its upper endpoint where the row meets them: they end there.
bool allEndAt(const RunFacts& facts, ValueEdges v, double x, std::int64_t y) {
  for (std::size_t i = 0; i < v.count; ++i) {
    if (v.edges[i] >= facts.edges().size()) return false;
    const RunFacts::Edge& e = facts.edges()[v.edges[i]];
    if (e.x2 != x || e.y2 != static_cast<double>(y)) return false;
  }
  return true;
}

// Where several edges meet at one value: "where both end", "where all three meet".
std::string where(const RunFacts& facts, ValueEdges v, double x, std::int64_t y) {
  const std::string who = v.count == 2 ? "both" : "all " + std::to_string(v.count);
  return "where " + who + (allEndAt(facts, v, x, y) ? " end" : " meet");
}

// "133 to 166 (133.33333333333334 and 166.66666666666666 truncated toward zero)".
std::string spanText(const RowSpan& s) {
  std::string text = std::to_string(s.x1) + " to " + std::to_string(s.x2);
  const bool fromCut = static_cast<double>(s.x1) != s.from;
  const bool toCut = static_cast<double>(s.x2) != s.to;
  if (fromCut && toCut) {
    text += " (" + numberText(s.from) + " and " + numberText(s.to) + " truncated toward zero)";
  } else if (fromCut || toCut) {
    text += " (" + numberText(fromCut ? s.from : s.to) + " truncated toward zero)";
  }
  return text;
}

// What the row meets, with the values where several edges meet said as such.
std::vector<std::string> meets(const RowReport& row, const RunFacts& facts) {
  const std::string rowName = "Row " + std::to_string(row.y);
  if (row.values.empty()) return {rowName + " meets no edge, so it draws nothing"};
  if (row.values.size() == 1 && row.values[0].edgeCount > 1) {
    const RowValue& value = row.values[0];
    const ValueEdges v = edgesOf(row, value);
    return {rowName + " meets " + named(facts, v) + " at " + numberText(value.x) + ", " +
            where(facts, v, value.x, row.y) + ": one value, counted once"};
  }
  std::vector<std::string> parts;
  std::vector<std::string> merged;
  for (const RowValue& value : row.values) {
    const ValueEdges v = edgesOf(row, value);
    parts.push_back(named(facts, v) + " at " + numberText(value.x));
    if (v.count > 1 && merged.size() < kSaidAtMost) {
      merged.push_back(capitalised(named(facts, v)) + " meet at " + numberText(value.x) + ", " +
                       where(facts, v, value.x, row.y) + ": one value, counted once");
    }
  }
  std::vector<std::string> sentences{rowName + " meets " + listOf(parts, "more values")};
  sentences.insert(sentences.end(), merged.begin(), merged.end());
  return sentences;
}

// What the row draws; nothing to say where it meets no edge. Where edges meeting at one value
// made it count once, or the count is odd, the count comes first: it is what decides the pairs.
std::string drawn(const RowReport& row) {
  if (row.values.empty()) return {};
  if (row.values.size() == 1) return "A single value pairs with none, so the row draws nothing";
  std::vector<std::string> spans;
  for (const RowSpan& s : row.spans) spans.push_back(spanText(s));
  bool merged = false;
  for (const RowValue& value : row.values) merged = merged || value.edgeCount > 1;
  const bool odd = row.values.size() % 2 == 1;
  std::string text;
  if (merged || odd) {
    text = std::string(merged ? "So the row holds " : "The row holds ") +
           std::to_string(row.values.size()) + " values" + (odd ? ", an odd count" : "") +
           ": they pair";
  } else {
    text = "The values pair";
  }
  text += " from the left into the span" + std::string(spans.size() == 1 ? " " : "s ") +
          listOf(spans, "more spans");
  if (row.dropped) {
    text += ", and " + numberText(row.values.back().x) + " is left over at the right and dropped";
  }
  return text;
}

// The edges the row meets that begin where edge `e` ended as read: their upper endpoint is its
// first endpoint as read.
std::vector<std::size_t> beginning(const RowReport& row, const RunFacts& facts,
                                   const RunFacts::Edge& e) {
  std::vector<std::size_t> found;
  for (const std::size_t edge : row.edges) {
    if (edge >= facts.edges().size()) continue;
    const RunFacts::Edge& f = facts.edges()[edge];
    if (f.x2 == e.x1 && f.y2 == e.y1) found.push_back(edge);
  }
  return found;
}

// The edges shortening moved off this row, those whose lower ends went to one row together.
std::vector<std::string> shortenedAway(const RowReport& row, const RunFacts& facts) {
  std::vector<std::string> said;
  std::vector<std::size_t> group;
  const auto lastRowOf = [&facts](std::size_t edge) { return facts.edges()[edge].rows.last; };
  const auto movedUp = [&](ValueEdges v, std::int64_t to) {
    return capitalised(named(facts, v)) +
           (v.count == 1 ? "'s lower end was" : " had their lower ends") + " moved up from row " +
           std::to_string(row.y) + " to " + std::to_string(to) + ", so ";
  };
  const auto sayGroup = [&] {
    if (group.empty()) return;
    const ValueEdges v{group.data(), group.size()};
    const bool one = group.size() == 1;
    const RunFacts::Edge& e = facts.edges()[group.front()];
    if (e.rows.empty()) {
      said.push_back(capitalised(named(facts, v)) + " met" +
                     " this row alone, and shortening took " + (one ? "it" : "them") + " away");
    } else {
      said.push_back(movedUp(v, e.rows.last) + "this row " +
                     (one                 ? "does not meet it"
                      : group.size() == 2 ? "meets neither"
                                          : "meets none of them"));
    }
    group.clear();
  };
  for (const std::size_t edge : row.cut) {
    if (edge >= facts.edges().size()) continue;
    const RunFacts::Edge& e = facts.edges()[edge];
    const std::vector<std::size_t> below =
        e.rows.empty() ? std::vector<std::size_t>() : beginning(row, facts, e);
    if (!group.empty() && (!below.empty() || lastRowOf(group.front()) != e.rows.last ||
                           facts.edges()[group.front()].rows.empty() != e.rows.empty())) {
      sayGroup();
    }
    if (said.size() == kSaidAtMost) break;
    if (below.empty()) {
      group.push_back(edge);
      continue;
    }
    // The edge's lower end is a vertex where the next edges begin: of the edges that met there,
    // this row meets those below alone, so the vertex counts once.
    const ValueEdges next{below.data(), below.size()};
    said.push_back(movedUp({&edge, 1}, e.rows.last) + "at " + numberText(e.x1) + ", where " +
                   named(facts, next) + (next.count == 1 ? " begins" : " begin") +
                   ", this row meets only " + named(facts, next));
  }
  sayGroup();
  return said;
}

std::string horizontals(const RunFacts& facts, std::int64_t y) {
  const std::vector<std::int64_t> lines = facts.horizontalsOn(y);
  if (lines.empty()) return {};
  std::vector<std::string> numbers;
  for (const std::int64_t line : lines) numbers.push_back(std::to_string(line));
  const bool one = lines.size() == 1;
  return std::string(one ? "The horizontal edge on line " : "The horizontal edges on lines ") +
         listOf(numbers, "more") +
         (one ? " is dropped: it takes no part, and is not drawn"
              : " are dropped: they take no part, and are not drawn");
}

}  // namespace

std::string describeRow(const RowReport& row, const RunFacts& facts) {
  std::vector<std::string> sentences = meets(row, facts);
  if (std::string d = drawn(row); !d.empty()) sentences.push_back(d);
  for (std::string& s : shortenedAway(row, facts)) sentences.push_back(std::move(s));
  if (std::string h = horizontals(facts, row.y); !h.empty()) sentences.push_back(h);
  if (row.lastRow > row.y) {
    sentences.push_back("Rows " + std::to_string(row.y + 1) + " to " + std::to_string(row.lastRow) +
                        " meet the same edges at the same one value, and draw nothing either");
  }
  std::string text;
  for (const std::string& s : sentences) text += (text.empty() ? "" : ". ") + s;
  return text + ".";
}

}  // namespace Scanfill
