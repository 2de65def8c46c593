// The DirectInput layer: key state, buffered mouse records, acquisition and focus.
#include <gtest/gtest.h>

#include <SDL2/SDL_scancode.h>

#include <array>
#include <vector>

#include "platform/input/dinput.h"
#include "platform/testing/seam.h"
#include "platform/testing/seam_input.h"
#include "platform/testing/seam_win32.h"
#include "platform/win32/windows.h"

namespace {

// An arbitrary non-null handle with no window behind it, so tests that use it alone change focus
// through seam::SetInputFocus, not by showing or activating a window.
HWND fakeWindow() { return reinterpret_cast<HWND>(static_cast<intptr_t>(0x10)); }

// A test makes the devices it needs through makeKeyboard and makeMouse, or by hand when it checks
// the steps in between. A device it does not make stays null, which is how TearDown knows what to
// release.
class DInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset comes before the interface is made, so that keys, focus or armed failures from an
    // earlier test do not reach this one.
    seam::Reset();
    ASSERT_EQ(DirectInputCreateA(nullptr, 0x0700, &di_, nullptr), DI_OK);
  }
  void TearDown() override {
    // The devices go before the DirectInput object that created them.
    if (keyboard_) keyboard_->Release();
    if (mouse_) mouse_->Release();
    di_->Release();
  }
  void makeKeyboard() {
    ASSERT_EQ(di_->CreateDevice(GUID_SysKeyboard, &keyboard_, nullptr), DI_OK);
    // The data format has to be set before Acquire, which otherwise returns DIERR_INVALIDPARAM, as
    // the unacquired-device test below shows.
    ASSERT_EQ(keyboard_->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    ASSERT_EQ(keyboard_->SetCooperativeLevel(fakeWindow(), 0x16), DI_OK);
    ASSERT_EQ(keyboard_->Acquire(), DI_OK);
  }
  // bufferSize counts records, not bytes. With 0 the device still acquires, but GetDeviceData then
  // answers DIERR_NOTBUFFERED.
  void makeMouse(DWORD bufferSize) {
    ASSERT_EQ(di_->CreateDevice(GUID_SysMouse, &mouse_, nullptr), DI_OK);
    ASSERT_EQ(mouse_->SetDataFormat(&c_dfDIMouse), DI_OK);
    ASSERT_EQ(mouse_->SetCooperativeLevel(fakeWindow(), 0x05), DI_OK);
    // DIPH_DEVICE applies the property to the whole device, so the object field before it is 0.
    // The header carries both the size of the full structure and its own size.
    DIPROPDWORD prop{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, bufferSize};
    // The buffer size is set before Acquire because DirectInput does not let it change on an
    // acquired device.
    ASSERT_EQ(mouse_->SetProperty(DIPROP_BUFFERSIZE, &prop.diph), DI_OK);
    ASSERT_EQ(mouse_->Acquire(), DI_OK);
  }

  IDirectInput7* di_ = nullptr;
  IDirectInputDevice7* keyboard_ = nullptr;
  IDirectInputDevice7* mouse_ = nullptr;
};

TEST_F(DInputTest, KeyboardStateHasBit7ForDownKeysOnly) {
  makeKeyboard();
  seam::KeyDown(DIK_F1);
  seam::KeyDown(DIK_NUMPAD3);
  // The top-row 3 goes down and up again, so it must read as 0 while the keypad 3 stays at 0x80.
  // That also shows the two keys have separate entries.
  seam::KeyDown(DIK_3);
  seam::KeyUp(DIK_3);
  std::array<BYTE, 256> state{};
  ASSERT_EQ(keyboard_->GetDeviceState(256, state.data()), DI_OK);
  for (int i = 0; i < 256; ++i) {
    // The whole byte is compared, so a stray low bit fails the test just as a missing bit 7 does.
    BYTE expected = (i == DIK_F1 || i == DIK_NUMPAD3) ? 0x80 : 0;
    EXPECT_EQ(state[i], expected) << "key 0x" << std::hex << i;
  }
  // The size must match the keyboard format's 256 bytes; a shorter buffer is refused, not partly
  // filled.
  EXPECT_EQ(keyboard_->GetDeviceState(16, state.data()), DIERR_INVALIDPARAM);
}

TEST_F(DInputTest, MouseRecordsComeInOrderWithOffsetsAndAtMostTheAskedCount) {
  makeMouse(64);
  // The three calls below make four records: X 12, Y -4, button 0 down and button 1 up. A motion
  // on both axes is split into one record per axis.
  seam::MouseMove(12, -4);
  seam::MouseButton(0, true);
  // Button 1 was not down before, yet its release is still recorded, with data 0.
  seam::MouseButton(1, false);
  std::array<DIDEVICEOBJECTDATA, 64> buf{};
  // count is the room in the buffer on the way in and the number of records read on the way out.
  // With 2, the button records stay queued for the next call.
  DWORD count = 2;
  ASSERT_EQ(mouse_->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), buf.data(), &count, 0), DI_OK);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(buf[0].dwOfs, DIMOFS_X);
  EXPECT_EQ(static_cast<LONG>(buf[0].dwData), 12);
  EXPECT_EQ(buf[1].dwOfs, DIMOFS_Y);
  // dwData is unsigned, so a move of -4 is stored as 0xFFFFFFFC and must be cast back to LONG to
  // regain its sign.
  EXPECT_EQ(static_cast<LONG>(buf[1].dwData), -4);
  EXPECT_EQ(buf[0].dwSequence, buf[1].dwSequence);  // one motion, one sequence number
  count = 64;
  ASSERT_EQ(mouse_->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), buf.data(), &count, 0), DI_OK);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(buf[0].dwOfs, DIMOFS_BUTTON0);
  EXPECT_EQ(buf[0].dwData, 0x80u);
  EXPECT_EQ(buf[1].dwOfs, DIMOFS_BUTTON1);
  EXPECT_EQ(buf[1].dwData, 0u);
  EXPECT_GT(buf[1].dwSequence, buf[0].dwSequence);
  // The previous call wrote 2 into count, so it is set again. Finding nothing now shows that
  // reading removes the records.
  count = 64;
  ASSERT_EQ(mouse_->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), buf.data(), &count, 0), DI_OK);
  EXPECT_EQ(count, 0u);
}

TEST_F(DInputTest, FullBufferKeepsTheOldestAndReportsOverflowOnce) {
  makeMouse(64);
  // Odd steps press and even steps release, which gives 70 records for 64 places. Numbers 1 to 64
  // are kept and 65 to 70 are dropped.
  for (int i = 1; i <= 70; ++i) seam::MouseButton(0, i % 2 == 1);
  std::array<DIDEVICEOBJECTDATA, 64> buf{};
  DWORD count = 64;
  // DI_BUFFEROVERFLOW is a success code: the 64 records are delivered along with the notice that
  // later ones were lost.
  EXPECT_EQ(mouse_->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), buf.data(), &count, 0), DI_BUFFEROVERFLOW);
  EXPECT_EQ(count, 64u);
  EXPECT_EQ(buf[0].dwSequence, 1u);
  EXPECT_EQ(buf[63].dwSequence, 64u);
  count = 64;
  // The read above both emptied the buffer and cleared the overflow, so this one returns plain
  // DI_OK.
  EXPECT_EQ(mouse_->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), buf.data(), &count, 0), DI_OK);
  EXPECT_EQ(count, 0u);
}

TEST_F(DInputTest, MouseWithoutBufferSizeIsNotBuffered) {
  makeMouse(0);
  DIDEVICEOBJECTDATA rec{};
  DWORD count = 1;
  EXPECT_EQ(mouse_->GetDeviceData(sizeof rec, &rec, &count, 0), DIERR_NOTBUFFERED);
}

TEST_F(DInputTest, LosingFocusLosesInputUntilReacquiredWithFocus) {
  makeKeyboard();
  makeMouse(64);
  seam::KeyDown(DIK_ESCAPE);
  seam::SetInputFocus(false);
  std::array<BYTE, 256> state{};
  DIDEVICEOBJECTDATA rec{};
  DWORD count = 1;
  // Losing focus drops both devices, and each reports it through its own kind of read.
  EXPECT_EQ(keyboard_->GetDeviceState(256, state.data()), DIERR_INPUTLOST);
  EXPECT_EQ(mouse_->GetDeviceData(sizeof rec, &rec, &count, 0), DIERR_INPUTLOST);
  // Without focus the device cannot be taken back, so a caller has to keep trying until focus
  // returns.
  EXPECT_EQ(mouse_->Acquire(), DIERR_OTHERAPPHASPRIO);
  seam::MouseMove(3, 0);  // while unfocused: never delivered
  seam::SetInputFocus(true);
  EXPECT_EQ(mouse_->Acquire(), DI_OK);
  // DI_NOEFFECT is a success code too: the device was already acquired and stays so.
  EXPECT_EQ(mouse_->Acquire(), DI_NOEFFECT);
  // Acquisition is per device, so taking back the mouse did nothing for the keyboard.
  EXPECT_EQ(keyboard_->Acquire(), DI_OK);
  ASSERT_EQ(keyboard_->GetDeviceState(256, state.data()), DI_OK);
  EXPECT_EQ(state[DIK_ESCAPE], 0);  // the key held when the focus went is up
  count = 1;
  ASSERT_EQ(mouse_->GetDeviceData(sizeof rec, &rec, &count, 0), DI_OK);
  // The move of 3 made without focus was discarded, not saved up for the next Acquire.
  EXPECT_EQ(count, 0u);
}

TEST_F(DInputTest, UnacquiredDeviceIsNotReadAndFaultsAreArmedPerDevice) {
  // Built by hand because makeKeyboard would run through the very states this test stops in: no
  // format, then a format but not acquired.
  ASSERT_EQ(di_->CreateDevice(GUID_SysKeyboard, &keyboard_, nullptr), DI_OK);
  std::array<BYTE, 256> state{};
  EXPECT_EQ(keyboard_->Acquire(), DIERR_INVALIDPARAM);  // no data format yet
  ASSERT_EQ(keyboard_->SetDataFormat(&c_dfDIKeyboard), DI_OK);
  EXPECT_EQ(keyboard_->GetDeviceState(256, state.data()), DIERR_NOTACQUIRED);
  // The failure point's name includes the device kind, so arming it for the mouse must not use it
  // up or trigger it on a keyboard call.
  seam::FailCall("IDirectInputDevice7::Acquire(mouse)", DIERR_GENERIC);
  EXPECT_EQ(keyboard_->Acquire(), DI_OK);  // the mouse's failure point leaves the keyboard alone
  EXPECT_EQ(keyboard_->SetDataFormat(&c_dfDIMouse), DIERR_INVALIDPARAM);
  IDirectInputDevice7* other = nullptr;
  EXPECT_EQ(di_->CreateDevice(GUID{}, &other, nullptr), DIERR_DEVICENOTREG);
  // A failed CreateDevice leaves the out pointer null, so there is nothing to release.
  EXPECT_EQ(other, nullptr);
}

TEST(DikNames, NamesAndHexResolveAndScancodesKeepKeypadApart) {
  struct Case { const char* name; int code; };
  // Names match in any case and may have aliases: LMENU and LALT are one key. "0" is the key named
  // 0, not code 0, while a 0x prefix gives the code itself. A code of -1 marks names that must not
  // resolve, such as 0x100, which does not fit in one byte.
  const Case cases[] = {{"F1", DIK_F1}, {"lmenu", DIK_LMENU}, {"ESCAPE", DIK_ESCAPE},
                        {"NUMPAD0", DIK_NUMPAD0}, {"0", DIK_0}, {"0x1C", DIK_RETURN},
                        {"RETURN", DIK_RETURN}, {"BACKSPACE", DIK_BACK}, {"lalt", DIK_LMENU},
                        {"NUMPADMINUS", DIK_SUBTRACT}, {"UPARROW", DIK_UP}, {"PGDN", DIK_NEXT},
                        {"NOSUCH", -1}, {"0x", -1}, {"0x100", -1}, {"", -1}};
  for (const Case& c : cases) {
    auto code = platform::input::DikFromName(c.name);
    if (c.code < 0) EXPECT_FALSE(code.has_value()) << c.name;
    else EXPECT_EQ(code.value_or(0), c.code) << c.name;
  }
  using platform::input::DikFromSdlScancode;
  EXPECT_EQ(DikFromSdlScancode(SDL_SCANCODE_1), DIK_1);
  EXPECT_EQ(DikFromSdlScancode(SDL_SCANCODE_KP_1), DIK_NUMPAD1);
  EXPECT_EQ(DikFromSdlScancode(SDL_SCANCODE_LALT), DIK_LMENU);
  EXPECT_EQ(DikFromSdlScancode(SDL_SCANCODE_RALT), DIK_RMENU);
  EXPECT_EQ(DikFromSdlScancode(SDL_SCANCODE_ESCAPE), DIK_ESCAPE);
  // 0 means that there is no DIK code, both for a number outside the scancode range and for a real
  // key without a mapping.
  EXPECT_EQ(DikFromSdlScancode(-1), 0);
  EXPECT_EQ(DikFromSdlScancode(SDL_SCANCODE_F13), 0);
}

}  // namespace

namespace {

// The input script's key, mouse and button lines reach the devices when they fall due.
TEST_F(DInputTest, ScriptEventsArriveAtTheirTimes) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "ScriptInput";
  ASSERT_NE(RegisterClass(&wc), 0);
  // UseInputScript returns the error text, so an empty string means the script was accepted.
  ASSERT_EQ(seam::UseInputScript("100 key F1 tap\n"
                                            "150 mouse 3 -2\n"
                                            "160 button 1 down\n"
                                            "170 key 0x1C down\n"),
            "");
  HWND window = CreateWindowEx(0, "ScriptInput", "s", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_SHOW);  // the script's clock starts here
  makeKeyboard();
  makeMouse(64);
  std::array<BYTE, 256> state{};
  // ms is a step from the current time, not a time in the script. The calls below stand at 99,
  // 100, 129, 130 and 170 ms.
  auto keysAt = [&](uint64_t ms) {
    seam::AdvanceMs(ms);
    EXPECT_EQ(keyboard_->GetDeviceState(256, state.data()), DI_OK);
  };
  keysAt(99);
  EXPECT_EQ(state[DIK_F1], 0);
  keysAt(1);
  EXPECT_EQ(state[DIK_F1], 0x80);
  keysAt(29);
  EXPECT_EQ(state[DIK_F1], 0x80);
  keysAt(1);  // the tap's release, 30 ms after its press
  EXPECT_EQ(state[DIK_F1], 0);
  // 130 + 40 = 170, when the key given as 0x1C goes down; that code is DIK_RETURN.
  keysAt(40);
  EXPECT_EQ(state[DIK_RETURN], 0x80);
  std::array<DIDEVICEOBJECTDATA, 64> buf{};
  // The mouse events fell due at 150 and 160, and this first mouse read at 170 finds them in the
  // buffer: X, Y and button 1 make three records.
  DWORD count = 64;
  ASSERT_EQ(mouse_->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), buf.data(), &count, 0), DI_OK);
  ASSERT_EQ(count, 3u);
  EXPECT_EQ(buf[0].dwOfs, DIMOFS_X);
  EXPECT_EQ(static_cast<LONG>(buf[0].dwData), 3);
  EXPECT_EQ(buf[1].dwOfs, DIMOFS_Y);
  EXPECT_EQ(static_cast<LONG>(buf[1].dwData), -2);
  EXPECT_EQ(buf[2].dwOfs, DIMOFS_BUTTON1);
  EXPECT_EQ(buf[2].dwData, 0x80u);
  DestroyWindow(window);
}

}  // namespace

namespace {

// A tap whose press and release both fall due before the next keyboard read (a long pass,
// a large clock step) is still seen down by one read, and the script's later keys keep
// their order behind it.
TEST_F(DInputTest, ScriptTapsFallingDueTogetherAreEachSeenOnce) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "ScriptTaps";
  ASSERT_NE(RegisterClass(&wc), 0);
  ASSERT_EQ(seam::UseInputScript("100 key F1 tap\n"
                                            "100 key F2 tap\n"
                                            "200 key ESCAPE tap\n"),
            "");
  HWND window = CreateWindowEx(0, "ScriptTaps", "s", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_SHOW);
  makeKeyboard();
  seam::AdvanceMs(1000);  // every event is due before the first read
  // Each row is one read; the columns are F1, F2 and ESCAPE. The first read sees both taps from
  // 100 ms down. The second sees them released and ESCAPE down, the third sees ESCAPE released,
  // and the fourth shows that nothing comes back.
  const std::vector<std::array<int, 3>> reads = {{1, 1, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0}};
  for (size_t i = 0; i < reads.size(); ++i) {
    std::array<BYTE, 256> state{};
    ASSERT_EQ(keyboard_->GetDeviceState(256, state.data()), DI_OK);
    EXPECT_EQ(state[DIK_F1] != 0, reads[i][0] == 1) << "read " << i;
    EXPECT_EQ(state[DIK_F2] != 0, reads[i][1] == 1) << "read " << i;
    EXPECT_EQ(state[DIK_ESCAPE] != 0, reads[i][2] == 1) << "read " << i;
  }
  DestroyWindow(window);
}

}  // namespace
