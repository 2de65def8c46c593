// The timed input script of SUMROOM_INPUT_SCRIPT: read and checked when the first window
// is shown, then handed out by kind as its events fall due, so that each part of the
// layer takes its own: keys, mouse motion and buttons (DirectInput), screenshots
// (Direct3D), close (the message pump posts WM_CLOSE to the main window).
// One event a line, '#' starts a comment, times in ms from the first window shown:
//   <ms> key <DIK name without DIK_ | 0xNN> <tap | down | up>   (tap: down, up 30 ms later)
//   <ms> mouse <dx> <dy>
//   <ms> button <0 | 1> <down | up>
//   <ms> screenshot <file name, no folder>
//   <ms> close
// A script that cannot be read or checked ends the run with exit code 2 and a message
// naming the file and line on stderr; the trace gets "script error <message>".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ScriptKind { Key, Mouse, Button, Screenshot, Close };

struct ScriptEvent {
  uint32_t atMs = 0;
  ScriptKind kind = ScriptKind::Close;
  int line = 0;          // line of the script, for messages about it
  std::string keyName;   // Key: the DIK name in upper case without DIK_, empty when given as a code
  int keyCode = -1;      // Key: the code given as 0xNN, -1 when given by name
  bool down = false;     // Key, Button
  int button = 0;        // Button: 0 left, 1 right
  int dx = 0, dy = 0;    // Mouse
  std::string file;      // Screenshot
};

constexpr uint32_t SCRIPT_TAP_MS = 30;

struct ScriptParse {
  std::vector<ScriptEvent> events;  // in time order (equal times in script order)
  std::string error;                // "line N: ..." when the text is not a script
};
ScriptParse ParseInputScript(std::string_view text);

// The events of kind due now (layer clock since the first shown window >= their time),
// each handed out once, in time order. Nothing is due before a window is shown.
std::vector<ScriptEvent> TakeDueScriptEvents(ScriptKind kind);
// Whether a script is running (SUMROOM_INPUT_SCRIPT or the test seam gave one).
bool InputScriptActive();
// Whether the script has screenshot lines still to come.
bool InputScriptTakesScreenshots();

}  // namespace platform
