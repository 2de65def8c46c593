// The keyboard side of an input pass: the key chains and single keys that ProcessInput
// examines in g_keyState after it has read the devices. Each chain is a table read by one
// loop: the first key of the chain that is down is the only one looked at in the pass.
#pragma once

// The F-row: in every state but loading. F1..F9 all lead to the topic Addition.
void DispatchFunctionKeys();
// The digits, letters, keypad, arrows, Space, Insert and the edit keys of a topic state.
// Returns 1 when the keyboard part ended early (Left Alt down, or a typed digit).
int  DispatchTopicKeys();
