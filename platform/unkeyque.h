// unkeyque — the key queue of the graphics window: characters in arrival order.
#pragma once

// Puts one character at the end of the queue.
//   Given:    CH  the character (a key without a character is put as 0, then its code)
// Notes:
//   The queue holds 1024 characters; when it is full the oldest one is
//   dropped, since the viewer acts on the latest key.
void KEYQUEUEPUT(char CH);

// True when at least one character waits.
bool KEYQUEUEWAITING();

// Takes the first character; the queue must not be empty.
char KEYQUEUETAKE();

// Drops every waiting character.
void KEYQUEUECLEAR();
