// The player's nickname as the menu stores it and the match shows it: one line of valid UTF-8
// that fits the name label over a combatant and a line of the leaderboard.
#pragma once

#include <string>

// Width budget of a nickname, in columns: a Latin or Cyrillic letter takes one, a Chinese,
// Japanese or Korean character (or another wide one) two. So 16 letters or 8 Chinese
// characters; "Нагибатор_Вася" takes 14.
inline constexpr int kNicknameColumns = 16;

// `text` without what does not belong in a nickname: invalid UTF-8 sequences (overlong forms,
// surrogates and values above U+10FFFF included), control characters and line or paragraph
// separators; then cut after the last whole character that fits kNicknameColumns.
std::string cleanNickname(const std::string& text);

// Columns a code point takes (wide East Asian characters and emoji: 2, others 1).
int nicknameColumns(char32_t codePoint);
