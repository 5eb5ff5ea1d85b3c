// Fg_ParameterInfo: the store of RegisterInfo trees, one per slot (port), shared with the SDK.
#pragma once

#include <cstdint>
#include <vector>

#include "mox/mox_types.h"

// Owns every record it creates and every text and array hanging from one. Records stay
// valid until their slot is re-initialised or the store is destroyed. Add operations
// return the new record, or null when the slot is out of range or finalized, the parent
// is missing or not a group, or a required name is missing; a refused add changes nothing.
class Fg_ParameterInfo {
 public:
  explicit Fg_ParameterInfo(int slotCount);
  ~Fg_ParameterInfo();
  Fg_ParameterInfo(const Fg_ParameterInfo&) = delete;
  Fg_ParameterInfo& operator=(const Fg_ParameterInfo&) = delete;

  void init(int slot);
  void destroy(int slot);
  void finalize(int slot);

  int getSlotCount() const { return static_cast<int>(slots.size()); }
  // Number of records the slot holds (groups included); 0 for a slot out of range.
  int getRecordCount(int slot) const;

  RegisterInfo* getRegisterInfo(int slot) const;
  RegisterInfo* getNextRegisterInfo(RegisterInfo* record, int slot) const;

  RegisterInfo* addGroupInfo(int slot, RegisterInfo* parent, const char* name);

  RegisterInfo* addInfoUInt(RegisterInfo* parent, const char* displayName, const char* paramName,
                            uint32_t minimum, uint32_t maximum, uint32_t increment, int accessMode, int level,
                            int exported, const char* unit, int paramId, int slot);
  RegisterInfo* addInfoInt(RegisterInfo* parent, const char* displayName, const char* paramName,
                           int32_t minimum, int32_t maximum, int32_t increment, int accessMode, int level,
                           int exported, const char* unit, int paramId, int slot);
  RegisterInfo* addInfoUInt64(RegisterInfo* parent, const char* displayName, const char* paramName,
                              uint64_t minimum, uint64_t maximum, uint64_t increment, int accessMode,
                              int level, int exported, const char* unit, int paramId, int slot);
  RegisterInfo* addInfoInt64(RegisterInfo* parent, const char* displayName, const char* paramName,
                             int64_t minimum, int64_t maximum, int64_t increment, int accessMode, int level,
                             int exported, const char* unit, int paramId, int slot);
  RegisterInfo* addInfoDouble(RegisterInfo* parent, const char* displayName, const char* paramName,
                              double minimum, double maximum, double increment, int accessMode, int level,
                              int exported, const char* unit, int paramId, int slot);

  // Table kinds: the increment is accepted and not stored.
  RegisterInfo* addInfoUIntField(RegisterInfo* parent, const char* displayName, const char* paramName,
                                 int elementCount, uint32_t minimum, uint32_t maximum, uint32_t increment,
                                 int accessMode, int level, int exported, const char* unit, int paramId,
                                 int slot);
  RegisterInfo* addInfoIntField(RegisterInfo* parent, const char* displayName, const char* paramName,
                                int elementCount, int32_t minimum, int32_t maximum, int32_t increment,
                                int accessMode, int level, int exported, const char* unit, int paramId,
                                int slot);
  RegisterInfo* addInfoDoubleField(RegisterInfo* parent, const char* displayName, const char* paramName,
                                   int elementCount, double minimum, double maximum, double increment,
                                   int accessMode, int level, int exported, const char* unit, int paramId,
                                   int slot);

  RegisterInfo* addInfoString(RegisterInfo* parent, const char* displayName, const char* paramName,
                              const char* value, int accessMode, int level, int exported, const char* unit,
                              int paramId, int slot);
  // entryCount empty entries (null texts and symbols, values 0); a negative count is refused.
  RegisterInfo* addInfoEnum(RegisterInfo* parent, const char* displayName, const char* paramName,
                            int entryCount, int accessMode, int level, int exported, const char* unit,
                            int paramId, int slot);

  // Fills entry i of an enumeration: ERR_NONE; ERR_NO_SPACE when the text cannot be copied
  // (the entry is then left with no text, no symbol and its old value); ERR_BAD_ARGUMENT,
  // changing nothing, for a record that is not an enumeration or an entry it does not have.
  int addEnumNameValue(RegisterInfo* record, int i, const char* text, int value, const char* symbol);

 private:
  struct Slot {
    RegisterInfo* head = nullptr;
    std::vector<RegisterInfo*> records;  // every record of the slot, in order of creation
    bool finalized = false;
  };

  Slot* openSlot(int slot);
  RegisterInfo* newRecord(Slot& slot, int slotIndex, int32_t kind);
  RegisterInfo* addValue(RegisterInfo* parent, int32_t kind, const char* displayName, const char* paramName,
                         int accessMode, int level, int exported, const char* unit, int paramId, int slot);
  static void appendChild(RegisterInfo* parent, RegisterInfo* child);
  static void freeRecord(RegisterInfo* record);

  std::vector<Slot> slots;
};
