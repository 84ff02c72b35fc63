// The player's nickname as the menu stores it and the match shows it: one line of valid UTF-8
// that fits the name label over a combatant and a line of the leaderboard, and that shows as
// what it says (nothing hidden, nothing reversed).
#pragma once

#include <cstddef>
#include <string>

// Width budget of a nickname, in columns: a Latin or Cyrillic letter takes one, a Chinese,
// Japanese or Korean character or an emoji two. So 16 letters or 8 Chinese characters;
// "Нагибатор_Вася" takes 14.
inline constexpr int kNicknameColumns = 16;
// No script needs more code points in one character than this (a letter with a pile of marks
// beyond it is noise, and would make a short name huge); the longest emoji sequences take 10.
inline constexpr size_t kMaxNicknameClusterCodePoints = 32;

// `text` without what does not belong in a nickname, then cut between characters:
// - ill-formed UTF-8 becomes U+FFFD (one per maximal subpart), as the store keeps it;
// - controls, line and paragraph separators, and format characters go: bidirectional marks,
//   embeddings, overrides and isolates, zero-width spaces and non-joiners, the byte-order
//   mark, ... All but the zero-width joiner U+200D, which stays where it joins two characters
//   (emoji sequences such as a family, some scripts' letters);
// - spaces stay, also a name of spaces only (the field is written back while the player types);
// - the rest is cut after the last whole grapheme cluster that fits kNicknameColumns, and
//   before a cluster of more than kMaxNicknameClusterCodePoints code points.
std::string cleanNickname(const std::string& text);
