// System monitor: values read straight from preset design values, the alternative board
// detection, and the power-over-CoaXPress channels in both request forms with their failures.
#include <gtest/gtest.h>

#include <functional>

#include "handler_fixture.h"

namespace {

using kor_test::thrownCode;

// Prefix that presetBoard and presetBoardU32 put in front of a short name; the three port-0 names
// below are full names, preset in SetUp and made to fail by failNext.
constexpr const char* kBoard = "Device1_Process0_BoardStatus_";
constexpr const char* kCurrent = "Device1_Process0_BoardStatus_PoCXPCurrentPort_0";
constexpr const char* kVoltage = "Device1_Process0_BoardStatus_PoCXPVoltagePort_0";
constexpr const char* kState = "Device1_Process0_BoardStatus_PoCXPStatePort_0";

class StatusMonitor : public kor_test::HandlerFixture {
 protected:
  // Every test starts with port 0 holding current 1500, voltage 24.25 and state 3, so the channel
  // tests can read these without presetting them again.
  void SetUp() override {
    HandlerFixture::SetUp();
    ASSERT_EQ(moxtest::presetDouble(kCurrent, 1500.0), 0);
    ASSERT_EQ(moxtest::presetDouble(kVoltage, 24.25), 0);
    ASSERT_EQ(moxtest::presetU32(kState, 3), 0);
  }
  // ASSERT_EQ inside a void helper ends only the helper on failure; the calling test keeps
  // running.
  static void presetBoard(const std::string& name, double value) {
    ASSERT_EQ(moxtest::presetDouble((kBoard + name).c_str(), value), 0);
  }
  static void presetBoardU32(const std::string& name, uint32_t value) {
    ASSERT_EQ(moxtest::presetU32((kBoard + name).c_str(), value), 0);
  }
};

// One value preset in the design under its name, and the getter that must report it.
template <class T>
struct Reading {
  const char* name;
  T value;
  // Pointer to a member getter taking T*, called on applet() through .* in check.
  void (FgQvWrapperImpl::*get)(T*);
};

TEST_F(StatusMonitor, ValuesAreReadUnscaled) {
  using Impl = FgQvWrapperImpl;
  const Reading<double> doubles[] = {
      {"FpgaTemperature", 51.5, &Impl::get_sdk_param_FG_SYSTEMMONITOR_FPGA_TEMPERATURE_P0},
      {"FpgaVccInt", 0.95, &Impl::get_sdk_param_FG_SYSTEMMONITOR_FPGA_VCC_INT_P0},
      {"FpgaVccAux", 1.8, &Impl::get_sdk_param_FG_SYSTEMMONITOR_FPGA_VCC_AUX_P0},
      {"FpgaVccBram", 1.01, &Impl::get_sdk_param_FG_SYSTEMMONITOR_FPGA_VCC_BRAM_P0},
      {"PcieCurrentLinkSpeed", 5.0, &Impl::get_sdk_param_FG_SYSTEMMONITOR_CURRENT_LINK_SPEED_P0},
  };
  const Reading<uint32_t> words[] = {
      {"PcieCurrentLinkWidth", 4, &Impl::get_sdk_param_FG_SYSTEMMONITOR_CURRENT_LINK_WIDTH_P0},
      {"PcieTrainedPayloadSize", 2, &Impl::get_sdk_param_FG_SYSTEMMONITOR_PCIE_TRAINED_PAYLOAD_SIZE_P0},
  };
  const Reading<int32_t> flags[] = {
      {"PcieLinkGen2Capable", 1, &Impl::get_sdk_param_FG_SYSTEMMONITOR_PCIE_LINK_GEN2_CAPABLE_P0},
      {"PcieLinkPartnerGen2Capable", 0,
       &Impl::get_sdk_param_FG_SYSTEMMONITOR_PCIE_LINK_PARTNER_GEN2_CAPABLE_P0},
      {"ExtensionConnectorPresent", 1, &Impl::get_sdk_param_FG_SYSTEMMONITOR_EXTENSION_CONNECTOR_PRESENT_P0},
  };
  // For each row, check presets the value, then calls the getter on a variable seeded with 7. No
  // row expects 7, so a getter that writes nothing fails the comparison. decltype(r.value) gives
  // T, so read has the getter's own type.
  const auto check = [&](const auto& rows, auto preset) {
    for (const auto& r : rows) {
      preset(r.name, r.value);
      auto read = decltype(r.value){7};
      (applet().*r.get)(&read);
      EXPECT_EQ(read, r.value) << r.name;
    }
  };
  check(doubles, [](const char* name, double v) { presetBoard(name, v); });
  check(words, [](const char* name, uint32_t v) { presetBoardU32(name, v); });
  // The flag getters report int32_t, but the design values are preset as u32; 0 and 1 keep their
  // value through the cast.
  check(flags, [](const char* name, int32_t v) { presetBoardU32(name, static_cast<uint32_t>(v)); });
  // (1 << 57) - 3 needs more than 32 bits, so it only comes back equal if the getter keeps all 64
  // bits.
  ASSERT_EQ(moxtest::presetU64("Device1_Process0_BoardStatus_FpgaDNA", (uint64_t{1} << 57) - 3), 0);
  uint64_t dna = 0;
  applet().get_sdk_param_FG_SYSTEMMONITOR_FPGA_DNA_P0(&dna);
  EXPECT_EQ(dna, (uint64_t{1} << 57) - 3);

  // A failed read passes the SDK's code on.
  failNext("Device1_Process0_BoardStatus_FpgaTemperature", -31, MOX_OP_READ);
  double d = 0;
  // The -31 injected for the read is expected back unchanged. Channel getters instead turn such
  // failures into ERR_INTERNAL.
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_SYSTEMMONITOR_FPGA_TEMPERATURE_P0(&d); }), -31);
}

// Design value 0 gives 1 and 1 gives 0. Any other value, 2 here, throws ERR_INTERNAL.
TEST_F(StatusMonitor, AlternativeBoardDetectionIsInverted) {
  int32_t value = -1;
  presetBoardU32("AlternativeBoardDetection", 0);
  applet().get_sdk_param_FG_ALTERNATIVE_BOARD_DETECTION_P0(&value);
  EXPECT_EQ(value, 1);
  presetBoardU32("AlternativeBoardDetection", 1);
  applet().get_sdk_param_FG_ALTERNATIVE_BOARD_DETECTION_P0(&value);
  EXPECT_EQ(value, 0);
  presetBoardU32("AlternativeBoardDetection", 2);
  // Reset to -1 so that the check after the throw shows the getter stored 0 before throwing.
  value = -1;
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_ALTERNATIVE_BOARD_DETECTION_P0(&value); }),
            ERR_INTERNAL);
  EXPECT_EQ(value, 0);
}

// Single-entry form: the second initializer is the index, and only index 0 is accepted. A current
// of 1500 in the design reads back as 1500 / 1000 = 1.5.
TEST_F(StatusMonitor, ChannelEntries) {
  FieldParameterDouble_s current{0.0, 0};
  applet().get_sdk_param_FG_SYSTEMMONITOR_CHANNEL_CURRENT_P0(&current);
  EXPECT_EQ(current.value, 1.5);  // the design counts mA
  FieldParameterDouble_s voltage{0.0, 0};
  applet().get_sdk_param_FG_SYSTEMMONITOR_CHANNEL_VOLTAGE_P0(&voltage);
  EXPECT_EQ(voltage.value, 24.25);
  FieldParameterInt_s state{0, 0};
  applet().get_sdk_param_FG_SYSTEMMONITOR_CHANNEL_STATE_P0(&state);
  EXPECT_EQ(state.value, 3u);

  // Index 1 lies past the one port, so both getters refuse it with ERR_BAD_ARGUMENT.
  FieldParameterDouble_s port1{0.0, 1};
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_SYSTEMMONITOR_CHANNEL_CURRENT_P0(&port1); }),
            ERR_BAD_ARGUMENT);
  FieldParameterInt_s state1{0, 1};
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_SYSTEMMONITOR_CHANNEL_STATE_P0(&state1); }),
            ERR_BAD_ARGUMENT);
}

// Run form: the members are element type, first index, element count and destination array, and
// the getter writes elementCount entries starting at firstIndex.
TEST_F(StatusMonitor, ChannelRuns) {
  double currents[2] = {-1.0, -1.0};
  FieldParameterAccess run{VALTYPE_DOUBLE, 0, 1, currents};
  applet().get_sdk_param_FG_SYSTEMMONITOR_CHANNEL_CURRENT_P0(&run);
  EXPECT_EQ(currents[0], 1.5);
  // With a count of 1, the second slot keeps its -1.0 seed, showing nothing is written past the
  // requested run.
  EXPECT_EQ(currents[1], -1.0);
  double voltages[1] = {0.0};
  FieldParameterAccess voltageRun{VALTYPE_DOUBLE, 0, 1, voltages};
  applet().get_sdk_param_FG_SYSTEMMONITOR_CHANNEL_VOLTAGE_P0(&voltageRun);
  EXPECT_EQ(voltages[0], 24.25);
  uint32_t states[1] = {0};
  FieldParameterAccess stateRun{VALTYPE_UINT32, 0, 1, states};
  applet().get_sdk_param_FG_SYSTEMMONITOR_CHANNEL_STATE_P0(&stateRun);
  EXPECT_EQ(states[0], 3u);

  // Outside the one port, an array of another element size, or no array: nothing is written.
  int32_t small[1] = {-7};
  const FieldParameterAccess refused[] = {
      {VALTYPE_DOUBLE, 1, 0, currents},
      {VALTYPE_DOUBLE, 0, 2, currents},
      {VALTYPE_INT32, 0, 1, small},
      {VALTYPE_DOUBLE, 0, 1, nullptr},
  };
  // Each entry is copied, because refused is const and the getter takes a non-const pointer.
  for (FieldParameterAccess r : refused) {
    EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_SYSTEMMONITOR_CHANNEL_CURRENT_P0(&r); }),
              ERR_BAD_ARGUMENT)
        << r.firstIndex << " " << r.elementCount;
  }
  // The int32 run was refused before any write, so the -7 seed survives.
  EXPECT_EQ(small[0], -7);
  // State values are uint32, so a double array is refused even though it is the right size for the
  // current getter.
  FieldParameterAccess doublesForState{VALTYPE_DOUBLE, 0, 1, currents};
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_SYSTEMMONITOR_CHANNEL_STATE_P0(&doublesForState); }),
            ERR_BAD_ARGUMENT);
  // No entries: nothing read, nothing refused.
  FieldParameterAccess none{VALTYPE_DOUBLE, 0, 0, nullptr};
  // A count of zero with a null array is accepted; 0 here means no error was thrown.
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_SYSTEMMONITOR_CHANNEL_VOLTAGE_P0(&none); }), 0);
}

// A failure at read or at name lookup on any channel value comes back as ERR_INTERNAL, not as the
// -31 that was injected.
TEST_F(StatusMonitor, ChannelFailuresAreInternal) {
  double value[1] = {0.0};
  FieldParameterAccess run{VALTYPE_DOUBLE, 0, 1, value};
  failNext(kCurrent, -31, MOX_OP_READ);
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_SYSTEMMONITOR_CHANNEL_CURRENT_P0(&run); }),
            ERR_INTERNAL);
  failNext(kVoltage, -31, MOX_OP_LOOKUP);
  // run is reused for voltage; its array still fits one double.
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_SYSTEMMONITOR_CHANNEL_VOLTAGE_P0(&run); }),
            ERR_INTERNAL);
  FieldParameterInt_s state{0, 0};
  failNext(kState, -31, MOX_OP_READ);
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_SYSTEMMONITOR_CHANNEL_STATE_P0(&state); }),
            ERR_INTERNAL);
  EXPECT_EQ(
      thrownCode([&] {
        // The cast picks the FieldParameterInt_s* overload, since a bare nullptr would match both
        // the entry and the run overloads. A null entry is refused with ERR_BAD_ARGUMENT.
        applet().get_sdk_param_FG_SYSTEMMONITOR_CHANNEL_STATE_P0(static_cast<FieldParameterInt_s*>(nullptr));
      }),
      ERR_BAD_ARGUMENT);
}

}  // namespace
