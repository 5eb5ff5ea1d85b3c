// FgQvWrapperImpl's record tree: built at start-up from record_tree.def, searched by identifier.
#include "FgQvWrapperImpl.h"
#include "framework/parameterInfo.h"
#include "record_tree.h"

void FgQvWrapperImpl::createUserParameters() {
  Fg_ParameterInfo* store = parameterInfo();
  if (store == nullptr) {
    return;  // the base always makes one; nothing to build into otherwise
  }
  std::size_t count = 0;
  const RecordRow* rows = record_tree::rows(&count);
  buildRecordTree(*store, registerInfoMap[0], rows, count, record_tree::kGroupCount);
  appendDirectAccessRecords();
}

RegisterInfo* FgQvWrapperImpl::findRegisterInfoByParamId(RegisterInfo* first, int paramId) {
  return findRecordByParamId(first, paramId);
}
