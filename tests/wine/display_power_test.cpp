// The effect's window and frame loop in this process, told of the displays'
// power by the notices the platform sends once asked (Wine 8 only keeps the
// request and never sends them, so the test sends them itself).
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "effect_state.h"
#include "effect_window.h"
#include "frame_loop.h"
#include "power_notice.h"
#include "wine_test_support.h"

using namespace wine_test;

namespace {

// A private question to the effect window: the wave's phase now, answered
// on the loop's own thread.
constexpr UINT AskPhase = WM_APP + 1;

WNDPROC effectProcedure = nullptr;

LRESULT CALLBACK AnsweringProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == AskPhase) return static_cast<LRESULT>(Effect.animation.WavePhase * 1000);
  return CallWindowProcA(effectProcedure, window, message, wParam, lParam);
}

void SendPowerNotice(HWND window, const GUID& setting, DWORD value) {
  PowerSettingRecord record = {};
  record.PowerSetting = setting;
  record.DataLength = sizeof value;
  std::memcpy(record.Data, &value, sizeof value);
  SendMessageA(window, WM_POWERBROADCAST, PowerSettingChangeNotice,
               reinterpret_cast<LPARAM>(&record));
}

const GUID OtherSetting = {0x12345678, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};

TEST(DisplayPowerNotices, OffStandsTheSheetStillDimmedAndOnMoveIt) {
  ASSERT_TRUE(OpenEffectWindow());
  // The run-time lookup found the call and the request was taken.
  EXPECT_NE(Effect.displayPowerNotice, nullptr);
  HWND window = Effect.window;
  effectProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AnsweringProcedure)));

  struct Step {
    const char* what;
    const GUID* setting;
    DWORD value;
    bool moves;
  };
  const Step steps[] = {
      {"console display off", &ConsoleDisplayStateSetting, 0, false},
      {"console display dimmed", &ConsoleDisplayStateSetting, 2, true},
      {"monitor power off", &MonitorPowerOnSetting, 0, false},
      {"another setting", &OtherSetting, 1, false},
      {"monitor power on", &MonitorPowerOnSetting, 1, true},
      {"console display off again", &ConsoleDisplayStateSetting, 0, false},
      {"console display on", &ConsoleDisplayStateSetting, 1, true},
  };
  struct Seen {
    LRESULT before, after;
  };
  std::vector<Seen> seen;
  LRESULT atStart = 0;
  std::thread notices([&] {
    auto phase = [&] { return SendMessageA(window, AskPhase, 0, 0); };
    Sleep(500);
    atStart = phase();
    for (const Step& step : steps) {
      SendPowerNotice(window, *step.setting, step.value);
      Sleep(200);
      const LRESULT before = phase();
      Sleep(800);
      seen.push_back({before, phase()});
    }
    PostMessageA(window, WM_KEYDOWN, 'A', 0);
  });
  const WPARAM exitCode = RunFrameLoop();
  notices.join();
  CloseEffectWindow();
  Effect = EffectState();

  EXPECT_EQ(exitCode, 0u);
  EXPECT_GT(atStart, 0) << "the sheet did not move at first";
  ASSERT_EQ(seen.size(), std::size(steps));
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(steps[i].what);
    if (steps[i].moves) {
      EXPECT_GT(seen[i].after, seen[i].before);
    } else {
      EXPECT_EQ(seen[i].after, seen[i].before);
    }
  }
}

}  // namespace
