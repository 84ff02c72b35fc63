#include "match/nickname.h"

#include <string_view>

#include "engine/api/text.h"

namespace {

// What is left of the text once controls and format characters are gone; a joiner stays only
// between two characters that stay (one at an end, or beside another joiner, joins nothing).
std::u32string visibleCodePoints(std::u32string_view text) {
  std::u32string kept;
  for (char32_t cp : text)
    if (cp == engine::kZeroWidthJoiner || !engine::isControlOrFormat(cp)) kept += cp;
  std::u32string out;
  for (size_t i = 0; i < kept.size(); ++i) {
    if (kept[i] == engine::kZeroWidthJoiner &&
        (out.empty() || out.back() == engine::kZeroWidthJoiner || i + 1 == kept.size() ||
         kept[i + 1] == engine::kZeroWidthJoiner))
      continue;
    out += kept[i];
  }
  return out;
}

}  // namespace

std::string cleanNickname(const std::string& text) {
  std::u32string out;
  int columns = 0;
  for (const std::u32string& cluster :
       engine::graphemeClusters(visibleCodePoints(engine::decodeUtf8(text)))) {
    if (cluster.size() > kMaxNicknameClusterCodePoints) break;
    columns += engine::clusterColumns(cluster);
    if (columns > kNicknameColumns) break;
    out += cluster;
  }
  // A cut can leave a joiner that joined the cluster after it.
  if (!out.empty() && out.back() == engine::kZeroWidthJoiner) out.pop_back();
  return engine::encodeUtf8(out);
}
