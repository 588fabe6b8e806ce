#pragma once
// A pairing code is a token: a log line names it only by its first 4
// characters and its length in characters.

#include <optional>
#include <string>

// "(null)" for no code. The prefix is cut at a character boundary; a byte that
// is no part of a UTF-8 character counts as one character and shows as U+FFFD,
// so the log line stays valid UTF-8.
std::string pairingCodeForLog(const std::optional<std::string>& code);
