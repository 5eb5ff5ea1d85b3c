// The SDK parameter catalogue: builds the maps from the deliverable's tables and the loaded
// design, and answers the catalogue queries from them.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FgQvWrapperImpl.h"
#include "bixrt/bixrt.h"
#include "catalogue_tables.h"
#include "framework/AppletEntry.h"
#include "framework/Logger.h"

namespace {

// The design can number at most this many events: one bit of a 64-bit mask each.
constexpr int kMaxEvents = 64;

// A query's look-up: stores 0 when `key` is in `map`, else ERR_BAD_ARGUMENT; the value or null.
template <class Map>
const typename Map::mapped_type* lookUp(FgQvWrapper& object, const Map& map,
                                        const typename Map::key_type& key) {
  const auto found = map.find(key);
  object.setError(found == map.end() ? ERR_BAD_ARGUMENT : ERR_NONE);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace

void FgQvWrapperImpl::initInternalMaps() {
  flagDirectInnerParameters();
  dmaToProcess[0] = 0;
  for (const auto& row : catalogue::kSdkParameters) parameterIdByName[row.name] = row.id;
  for (int index = 0; index < static_cast<int>(catalogue::kSdkParameterRows); ++index)
    parameterNameByIndex[index] = catalogue::kSdkParameters[index].name;
  addDirectAccessNames();
  for (const auto& row : catalogue::kSdkParameters) parameterDescriptionByName[row.name] = row.description;
  addDesignEvents();
}

// With "DORN_ENABLE_DQVA" on, every scalar record of the inner handle's tree is flagged
// "On" under propertySection; tables are passed over, groups walked.
void FgQvWrapperImpl::flagDirectInnerParameters() {
  if (!kor::isSwitchOn(std::getenv("DORN_ENABLE_DQVA"))) return;
  std::vector<const RegisterInfo*> work;
  if (const RegisterInfo* head = getUnwrappedParameterInfo()) work.push_back(head);
  while (!work.empty()) {
    const RegisterInfo* record = work.back();
    work.pop_back();
    if (record->kind != RI_KIND_GROUP) continue;
    for (int32_t i = 0; i < record->value.group.childCount && record->value.group.children; ++i) {
      const RegisterInfo* child = record->value.group.children[i];
      if (!child) continue;
      if (child->kind == RI_KIND_GROUP)
        work.push_back(child);
      else if (isDirectInnerKind(child->kind) && child->paramName)
        properties.setProperty(propertySection + "::" + child->paramName, "On");
    }
    if (record->next && record->next->kind == RI_KIND_GROUP) work.push_back(record->next);
  }
}

// "DRA_" names of the design's registers (with direct register access on), then the "DQVA_"
// names of the flagged inner parameters that the inner handle knows, indexed after the
// deliverable's own parameters without a gap. DQVA names stay out of parameterIdByName.
void FgQvWrapperImpl::addDirectAccessNames() {
  int32_t index = static_cast<int32_t>(catalogue::kSdkParameterRows);
  fpga_design* design = designHandle();
  if (draEnabled && design) {
    const int registers = BixGetNrOfRegister(design);
    for (int number = 1; number <= registers; ++number) {
      const char* name = BixGetRegisterName(design, number);
      if (!name) continue;
      const std::string draName = std::string("DRA_") + name;
      parameterIdByName[draName] = BixGetRegisterByName(design, name) + DRA_ID_OFFSET;
      parameterNameByIndex[index++] = draName;
    }
  }
  for (const std::string& name : properties.getSectionPropertyNames(propertySection)) {
    if (!kor::isSwitchOn(properties.getProperty(propertySection + "::" + name).c_str())) continue;
    const int innerId = getParameterIdByName(name.c_str());
    if (innerId <= 0) continue;  // not found
    const std::string dqvaName = "DQVA_" + name;
    dqvaIdByName[dqvaName] = innerId + DQVA_ID_OFFSET;
    parameterNameByIndex[index++] = dqvaName;
  }
}

// Event i of the design has the mask 1 << i. Events of kind 1 are listed under their own
// names; each pair of the table then gives its SDK name the mask of the first design event
// of that name, whatever its kind. Counting stops at the first index without an event.
void FgQvWrapperImpl::addDesignEvents() {
  fpga_design* design = designHandle();
  int count = 0;
  while (design && count < kMaxEvents && BixGetEvent(design, count)) ++count;

  for (int i = 0; i < count; ++i) {
    const BixEvent* event = BixGetEvent(design, i);
    if (!event || event->eventKind != 1 || !event->name) continue;
    const uint64_t mask = uint64_t{1} << i;
    eventMaskByName[event->name] = mask;
    eventNameByMask[mask] = event->name;
  }

  for (const auto& pair : catalogue::kEventPairs) {
    int found = -1;
    for (int i = 0; i < count && found < 0; ++i) {
      const BixEvent* event = BixGetEvent(design, i);
      if (event && event->name && std::strcmp(event->name, pair.designEvent) == 0) found = i;
    }
    if (found < 0) {
      DORN_LOG(getDefaultLogger(), LOG_LEVEL_WARNING,
               "cannot retrieve event id for internal event: '" << pair.designEvent << "'");
      continue;
    }
    const uint64_t mask = uint64_t{1} << found;
    eventMaskByName[pair.sdkEvent] = mask;
    eventNameByMask[mask] = pair.sdkEvent;
  }
}

int FgQvWrapperImpl::Fg_getParameterCount() {
  return static_cast<int>(parameterNameByIndex.size());
}

const char* FgQvWrapperImpl::Fg_getParameterName(int index) {
  const std::string* name = lookUp(*this, parameterNameByIndex, index);
  return name ? name->c_str() : nullptr;
}

int FgQvWrapperImpl::Fg_getParameterId(int index) {
  const std::string* name = lookUp(*this, parameterNameByIndex, index);
  const int32_t* id = name ? lookUp(*this, parameterIdByName, *name) : nullptr;
  return id ? *id : ERR_BAD_ARGUMENT;
}

int FgQvWrapperImpl::Fg_getParameterIdByName(const char* name) {
  if (!name || *name == '\0') return setError(ERR_BAD_ARGUMENT);
  const int32_t* id = lookUp(*this, parameterIdByName, std::string(name));
  return id ? *id : ERR_BAD_ARGUMENT;
}

uint64_t FgQvWrapperImpl::Fg_getEventMask(const char* name) {
  if (!name) {
    setError(ERR_BAD_ARGUMENT);
    return 0;
  }
  const uint64_t* mask = lookUp(*this, eventMaskByName, std::string(name));
  return mask ? *mask : 0;
}

const char* FgQvWrapperImpl::Fg_getEventName(uint64_t mask) {
  const std::string* name = lookUp(*this, eventNameByMask, mask);
  return name ? name->c_str() : nullptr;
}

const std::string* FgQvWrapperImpl::findParameterDescription(const char* name) const {
  if (!name) return nullptr;
  const auto found = parameterDescriptionByName.find(name);
  return found == parameterDescriptionByName.end() ? nullptr : &found->second;
}
