// The parameter records of an inner handle, in the binary layout that the SDK and the
// applets share: one group for the SDK's own parameters and the design's groups.
#include <cfloat>
#include <cstring>
#include <deque>
#include <map>

#include "standin_sdk.h"

namespace standin {

// Builds, for one handle, the linked records the SDK exposes. These are one group for the SDK's
// own parameters, the groups named by each design parameter's group path, created on demand, and
// one record per parameter. Each record holds the parameter's limits, its enumeration entries or
// its current text. RecordTree owns every record, string and array in deques, so their addresses
// stay fixed as more are added. seal fills each group's child count and array only once all
// records exist. Every pointer in a record points into the tree and is valid only while the tree
// lives.
struct RecordTree {
  std::deque<RegisterInfo> records;  // stable addresses
  std::deque<std::string> texts;
  std::deque<std::vector<RegisterInfo*>> childLists;
  std::deque<std::vector<char*>> textLists;
  std::deque<std::vector<int32_t>> valueLists;
  std::map<RegisterInfo*, std::vector<RegisterInfo*>*> children;
  RegisterInfo* head = nullptr;

  // The deque never moves existing strings on push_back, so the returned buffer keeps its address.
  char* text(const std::string& s) {
    texts.push_back(s);
    return texts.back().data();
  }

  RegisterInfo* record(int kind) {
    records.emplace_back();
    RegisterInfo* r = &records.back();
    // Zeroed so that links, depth and the value union all start at zero or null.
    std::memset(r, 0, sizeof *r);
    r->kind = kind;
    return r;
  }

  RegisterInfo* group(RegisterInfo* parent, const std::string& name) {
    RegisterInfo* g = record(RI_KIND_GROUP);
    g->displayName = text(name);
    childLists.emplace_back();
    children[g] = &childLists.back();
    // Each new top-level group is pushed in front, so the list runs newest first. Design groups A
    // then B give the order B, A, Frame grabber, and recordHead returns B.
    if (parent == nullptr) {  // the new head of the top-level list
      g->next = head;
      if (head != nullptr) head->prev = g;
      head = g;
    } else {
      g->depth = parent->depth + 1;
      g->parentName = text(parent->displayName);
      adopt(parent, g);
    }
    return g;
  }

  void adopt(RegisterInfo* parent, RegisterInfo* child) {
    std::vector<RegisterInfo*>& list = *children[parent];
    // The index is the child's position in its parent's list, in the order the children were
    // adopted.
    child->index = int32_t(list.size());
    list.push_back(child);
  }

  // Child arrays are handed out once every record is in place.
  void seal() {
    // Until seal runs, groups report zero children. No list grows afterwards, so data() stays
    // valid.
    for (auto& [g, list] : children) {
      g->value.group.childCount = int32_t(list->size());
      g->value.group.nextChildIndex = int32_t(list->size());
      g->value.group.children = list->empty() ? nullptr : list->data();
    }
  }
};

namespace {

RegisterInfo* findChildGroup(RecordTree& t, RegisterInfo* parent, const std::string& name) {
  if (parent == nullptr) {
    for (RegisterInfo* g = t.head; g != nullptr; g = g->next) {
      if (name == g->displayName) return g;
    }
    return nullptr;
  }
  // Within a parent only group children are compared, so a parameter sharing a group's name is not
  // taken for that group.
  for (RegisterInfo* c : *t.children[parent]) {
    if (c->kind == RI_KIND_GROUP && name == c->displayName) return c;
  }
  return nullptr;
}

RegisterInfo* groupFor(RecordTree& t, const std::vector<std::string>& path) {
  RegisterInfo* parent = nullptr;
  for (const std::string& name : path) {
    RegisterInfo* g = findChildGroup(t, parent, name);
    // Each missing step of the path is created. The path "A", "B" makes A at top level and B under
    // it on first use, and reuses both afterwards.
    parent = g != nullptr ? g : t.group(parent, name);
  }
  return parent;
}

void fillValues(RecordTree& t, RegisterInfo* r, const DesignParam& d, const Value& current) {
  // Without a range, the full span of the type is published with step 1 (0.0 for doubles), so an
  // unranged U32 reads 0 to UINT32_MAX.
  const bool range = d.hasRange;
  switch (d.type) {
    case ParamType::U32:
      r->value.u32 = {range ? uint32_t(d.minimum.u) : 0u, range ? uint32_t(d.maximum.u) : UINT32_MAX,
                      range ? uint32_t(d.step.u) : 1u};
      break;
    case ParamType::I32:
      r->value.i32 = {range ? int32_t(d.minimum.i) : INT32_MIN, range ? int32_t(d.maximum.i) : INT32_MAX,
                      range ? int32_t(d.step.i) : 1};
      break;
    case ParamType::U64:
      r->value.u64 = {range ? d.minimum.u : 0u, range ? d.maximum.u : UINT64_MAX, range ? d.step.u : 1u};
      break;
    case ParamType::I64:
      r->value.i64 = {range ? d.minimum.i : INT64_MIN, range ? d.maximum.i : INT64_MAX, range ? d.step.i : 1};
      break;
    case ParamType::Double:
      r->value.dbl = {range ? d.minimum.d : -DBL_MAX, range ? d.maximum.d : DBL_MAX, range ? d.step.d : 0.0};
      break;
    case ParamType::String:
      // The record holds a copy of the text as it was at build time, so later writes do not show
      // here.
      r->value.string.stringValue = t.text(current.text);
      break;
    case ParamType::U32Table: {
      const uint32_t minimum = range ? uint32_t(d.minimum.u) : 0u;
      r->value.u32Field = {minimum, range ? uint32_t(d.maximum.u) : UINT32_MAX, int32_t(d.tableSize), 0,
                           minimum};
      break;
    }
  }
}

void fillEntries(RecordTree& t, RegisterInfo* r, const DesignParam& d) {
  t.textLists.emplace_back();
  std::vector<char*>& texts = t.textLists.back();
  // Deque emplace_back keeps the earlier texts reference valid, so both lists can be filled
  // together.
  t.textLists.emplace_back();
  std::vector<char*>& symbols = t.textLists.back();
  t.valueLists.emplace_back();
  std::vector<int32_t>& values = t.valueLists.back();
  for (const DesignEnumEntry& e : d.entries) {
    texts.push_back(t.text(e.text));
    symbols.push_back(t.text(e.symbol));
    values.push_back(int32_t(e.value));
  }
  r->value.enumeration.entryCount = int32_t(d.entries.size());
  // The data() pointers are taken after every entry is pushed, so later growth cannot move them.
  r->value.enumeration.entryTexts = texts.data();
  r->value.enumeration.entryValues = values.data();
  r->value.enumeration.entrySymbols = symbols.data();
}

int kindOf(const DesignParam& d) {
  // Any parameter with enumeration entries becomes an enum record, whatever its type. U32Table
  // leaves the switch and becomes the field kind.
  if (!d.entries.empty()) return RI_KIND_ENUM;
  switch (d.type) {
    case ParamType::U32:
      return RI_KIND_UINT;
    case ParamType::I32:
      return RI_KIND_INT;
    case ParamType::U64:
      return RI_KIND_UINT64;
    case ParamType::I64:
      return RI_KIND_INT64;
    case ParamType::Double:
      return RI_KIND_DOUBLE;
    case ParamType::String:
      return RI_KIND_STRING;
    case ParamType::U32Table:
      break;
  }
  return RI_KIND_UINT_FIELD;
}

void addRecord(RecordTree& t, RegisterInfo* parent, const Param& p) {
  const DesignParam& d = *p.def;
  RegisterInfo* r = t.record(kindOf(d));
  r->displayName = t.text(d.name);
  r->paramName = t.text(d.name);
  r->accessMode = d.access == ParamAccess::Read ? ACCESS_R : ACCESS_RW;
  r->level = 1;
  r->exported = 1;
  r->paramId = p.id;
  // An empty unit becomes a null pointer rather than an empty string.
  r->unit = d.unit.empty() ? nullptr : t.text(d.unit);
  if (r->kind == RI_KIND_ENUM) {
    fillEntries(t, r, d);
  } else {
    fillValues(t, r, d, p.value);
  }
  t.adopt(parent, r);
}

}  // namespace

void RecordTreeDeleter::operator()(RecordTree* tree) const {
  delete tree;
}

RecordTreePtr buildRecords(const InnerHandle& h) {
  RecordTreePtr tree(new RecordTree);
  RegisterInfo* own = tree->group(nullptr, "Frame grabber");
  for (std::size_t i = 0; i < h.params.size(); ++i) {
    const Param& p = h.params[i];
    // The first ownCount parameters go into the SDK group, and the rest go into the group their
    // path names.
    addRecord(*tree, i < h.ownCount ? own : groupFor(*tree, p.def->groupPath), p);
  }
  tree->seal();
  return tree;
}

RegisterInfo* recordHead(const RecordTree& tree) {
  return tree.head;
}

}  // namespace standin
