// Operations of other subsystems that the test engine calls before their work has landed.
// Each body does only what its line says; the named work replaces it.
#pragma once

// Script runtime (scripts work): forgets the last clip for id -1, else plays the clip on
// channel 0 when it differs from the last one, and remembers it.
void PlayClipIfChanged(int topic, int clipId, int category);

// Modes (interaction modes work): the answer slot keyboard entry starts on, and the last
// usable slot; nothing is kept until that work lands.
void SetLastAnswerSlot(int n);
void SelectAnswerSlot(int n);
