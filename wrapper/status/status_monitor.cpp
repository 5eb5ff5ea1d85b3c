// System monitor: FPGA temperature and supplies, PCIe link, extension connector, FPGA DNA and
// the power-over-CoaXPress current, voltage and state of the camera ports.
#include <string>

#include "FgQvWrapperImpl.h"
#include "framework/handler_support.h"

using namespace kor::handler;

namespace {

// The design reports the channel current in mA.
constexpr double kMilliampere = 1000.0;

// The name prefixes get a decimal port number appended before lookup, e.g. kCurrentName with port
// 2 names "Device1_Process0_BoardStatus_PoCXPCurrentPort_2".
constexpr const char* kCurrentName = "Device1_Process0_BoardStatus_PoCXPCurrentPort_";
constexpr const char* kVoltageName = "Device1_Process0_BoardStatus_PoCXPVoltagePort_";
constexpr const char* kStateName = "Device1_Process0_BoardStatus_PoCXPStatePort_";

// Ports run from 0 to kPowerChannels - 1, so an index equal to kPowerChannels is already refused
// with ERR_BAD_ARGUMENT.
void checkPort(uint32_t index) {
  if (index >= applet::status::kPowerChannels) throw static_cast<int>(ERR_BAD_ARGUMENT);
}

// A run of port entries into the caller's array of T: within the ports, of an element type
// whose entries are T (never written past), and with an array when there is anything to read.
template <class T, class Read>
void readPorts(FieldParameterAccess* run, bool elementTypeFits, Read read) {
  // A null run is refused by checkedOutput before any of its fields are read.
  checkedOutput(run);
  constexpr uint32_t ports = applet::status::kPowerChannels;
  // firstIndex is tested first, so ports - firstIndex cannot wrap below zero. The count may then
  // be at most the ports left from firstIndex, so the loop never asks for a port past the last
  // one.
  if (run->firstIndex >= ports || run->elementCount > ports - run->firstIndex)
    throw static_cast<int>(ERR_BAD_ARGUMENT);
  // A zero count returns before the array and type checks, so a null values pointer or any element
  // type is accepted when nothing is to be read.
  if (run->elementCount == 0) return;
  if (!run->values || !elementTypeFits) throw static_cast<int>(ERR_BAD_ARGUMENT);
  T* out = static_cast<T*>(run->values);
  // Entries are read and written one by one in port order. If a read throws partway, the earlier
  // entries stay written and the rest of the array is untouched.
  for (uint32_t i = 0; i < run->elementCount; ++i) out[i] = read(run->firstIndex + i);
}

// A null run gives false here and is left for readPorts to refuse.
bool isDoubleEntry(const FieldParameterAccess* run) {
  return run && run->elementType == VALTYPE_DOUBLE;
}
bool isWordEntry(const FieldParameterAccess* run) {
  // Any of these three word types receives the state written as uint32_t.
  return run && (run->elementType == VALTYPE_INT32 || run->elementType == VALTYPE_UINT32 ||
                 run->elementType == VALTYPE_FIELD_INT);
}

}  // namespace

// ---- single values ------------------------------------------------------------------------------

void FgQvWrapperImpl::get_sdk_param_FG_SYSTEMMONITOR_FPGA_TEMPERATURE_P0(double* value) {
  design.Device1_Process0_BoardStatus_FpgaTemperature.read(checkedOutput(value), true);
}

void FgQvWrapperImpl::get_sdk_param_FG_SYSTEMMONITOR_FPGA_VCC_INT_P0(double* value) {
  design.Device1_Process0_BoardStatus_FpgaVccInt.read(checkedOutput(value), true);
}

void FgQvWrapperImpl::get_sdk_param_FG_SYSTEMMONITOR_FPGA_VCC_AUX_P0(double* value) {
  design.Device1_Process0_BoardStatus_FpgaVccAux.read(checkedOutput(value), true);
}

void FgQvWrapperImpl::get_sdk_param_FG_SYSTEMMONITOR_FPGA_VCC_BRAM_P0(double* value) {
  design.Device1_Process0_BoardStatus_FpgaVccBram.read(checkedOutput(value), true);
}

void FgQvWrapperImpl::get_sdk_param_FG_SYSTEMMONITOR_CURRENT_LINK_WIDTH_P0(uint32_t* value) {
  design.Device1_Process0_BoardStatus_PcieCurrentLinkWidth.read(checkedOutput(value), true);
}

void FgQvWrapperImpl::get_sdk_param_FG_SYSTEMMONITOR_CURRENT_LINK_SPEED_P0(double* value) {
  design.Device1_Process0_BoardStatus_PcieCurrentLinkSpeed.read(checkedOutput(value), true);
}

void FgQvWrapperImpl::get_sdk_param_FG_SYSTEMMONITOR_PCIE_LINK_GEN2_CAPABLE_P0(int32_t* value) {
  // The register is read as uint32_t into the caller's int32_t, so the same bits land in a signed
  // value.
  design.Device1_Process0_BoardStatus_PcieLinkGen2Capable.read(
      reinterpret_cast<uint32_t*>(checkedOutput(value)), true);
}

void FgQvWrapperImpl::get_sdk_param_FG_SYSTEMMONITOR_PCIE_LINK_PARTNER_GEN2_CAPABLE_P0(int32_t* value) {
  design.Device1_Process0_BoardStatus_PcieLinkPartnerGen2Capable.read(
      reinterpret_cast<uint32_t*>(checkedOutput(value)), true);
}

void FgQvWrapperImpl::get_sdk_param_FG_SYSTEMMONITOR_PCIE_TRAINED_PAYLOAD_SIZE_P0(uint32_t* value) {
  design.Device1_Process0_BoardStatus_PcieTrainedPayloadSize.read(checkedOutput(value), true);
}

void FgQvWrapperImpl::get_sdk_param_FG_SYSTEMMONITOR_EXTENSION_CONNECTOR_PRESENT_P0(int32_t* value) {
  design.Device1_Process0_BoardStatus_ExtensionConnectorPresent.read(
      reinterpret_cast<uint32_t*>(checkedOutput(value)), true);
}

// The design reports 0 for the alternative detection in use (On) and 1 for not (Off).
void FgQvWrapperImpl::get_sdk_param_FG_ALTERNATIVE_BOARD_DETECTION_P0(int32_t* value) {
  *checkedOutput(value) = 0;
  // The output is zeroed first, so it holds 0 if the register read throws.
  uint32_t detection = 0;
  design.Device1_Process0_BoardStatus_AlternativeBoardDetection.read(&detection, true);
  // Only 0 and 1 are defined, and any larger reading is reported as ERR_INTERNAL instead of being
  // mapped.
  if (detection > 1) throw static_cast<int>(ERR_INTERNAL);
  *value = detection == 0 ? 1 : 0;
}

void FgQvWrapperImpl::get_sdk_param_FG_SYSTEMMONITOR_FPGA_DNA_P0(uint64_t* value) {
  design.Device1_Process0_BoardStatus_FpgaDNA.read(checkedOutput(value), true);
}

// ---- power over CoaXPress -----------------------------------------------------------------------

double FgQvWrapperImpl::powerChannelValue(const char* name, uint32_t port) {
  // A missing name (id <= 0) and a failed typed read are both reported as ERR_INTERNAL, so a
  // caller cannot tell them apart.
  const int id = getParameterIdByName((name + std::to_string(port)).c_str());
  double value = 0;
  if (id <= 0 || getUnwrappedParameterWithType(id, &value, 0, VALTYPE_DOUBLE) != 0)
    throw static_cast<int>(ERR_INTERNAL);
  return value;
}

uint32_t FgQvWrapperImpl::powerChannelState(uint32_t port) {
  // The same lookup as powerChannelValue, but the state is read as VALTYPE_UINT32 instead of a
  // double.
  const int id = getParameterIdByName((kStateName + std::to_string(port)).c_str());
  uint32_t value = 0;
  if (id <= 0 || getUnwrappedParameterWithType(id, &value, 0, VALTYPE_UINT32) != 0)
    throw static_cast<int>(ERR_INTERNAL);
  return value;
}

void FgQvWrapperImpl::get_sdk_param_FG_SYSTEMMONITOR_CHANNEL_CURRENT_P0(FieldParameterDouble_s* entry) {
  checkPort(checkedOutput(entry)->index);
  // The current arrives in mA and is returned in A, e.g. 1500 becomes 1.5.
  entry->value = powerChannelValue(kCurrentName, entry->index) / kMilliampere;
}

void FgQvWrapperImpl::get_sdk_param_FG_SYSTEMMONITOR_CHANNEL_CURRENT_P0(FieldParameterAccess* run) {
  // Only a VALTYPE_DOUBLE run is accepted, and each port's current is scaled to A like the
  // single-entry form.
  readPorts<double>(run, isDoubleEntry(run),
                    [&](uint32_t port) { return powerChannelValue(kCurrentName, port) / kMilliampere; });
}

void FgQvWrapperImpl::get_sdk_param_FG_SYSTEMMONITOR_CHANNEL_VOLTAGE_P0(FieldParameterDouble_s* entry) {
  checkPort(checkedOutput(entry)->index);
  entry->value = powerChannelValue(kVoltageName, entry->index);
}

void FgQvWrapperImpl::get_sdk_param_FG_SYSTEMMONITOR_CHANNEL_VOLTAGE_P0(FieldParameterAccess* run) {
  // The voltage is passed on unscaled, unlike the current.
  readPorts<double>(run, isDoubleEntry(run),
                    [&](uint32_t port) { return powerChannelValue(kVoltageName, port); });
}

void FgQvWrapperImpl::get_sdk_param_FG_SYSTEMMONITOR_CHANNEL_STATE_P0(FieldParameterInt_s* entry) {
  checkPort(checkedOutput(entry)->index);
  entry->value = powerChannelState(entry->index);
}

void FgQvWrapperImpl::get_sdk_param_FG_SYSTEMMONITOR_CHANNEL_STATE_P0(FieldParameterAccess* run) {
  // The run's array is written as uint32_t whichever accepted word type it names.
  readPorts<uint32_t>(run, isWordEntry(run), [&](uint32_t port) { return powerChannelState(port); });
}
