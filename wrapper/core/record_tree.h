// The deliverable's parameter-record tree as rows, from its record_tree.def.
#pragma once

#include <cstddef>

#include "framework/RecordTree.h"

// This deliverable's tree, from its record_tree.def.
namespace record_tree {

enum Group : int {
  TOP = -1,
#define KOR_GROUP(group, parent, name) group,
#include "record_tree_rows.def"
  kGroupCount
};

const RecordRow* rows(std::size_t* count);

}  // namespace record_tree
