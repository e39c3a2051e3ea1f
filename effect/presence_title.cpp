/*
 * Cuts a path down to its file name before the first dot, then splits that title into its first
 * whole UTF-8 character and the bytes after it.
 */
#include "presence_title.h"

#include "utf_text.h"

PresenceTitleParts SplitPresenceTitle(const std::string& path) {
  const std::size_t separator = path.find_last_of("\\/:");
  const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
  const std::string title = name.substr(0, name.find('.'));

  PresenceTitleParts parts;
  if (title.empty()) return parts;
  std::size_t firstEnd = 1;
  while (!StartsUtf8Character(title, firstEnd)) ++firstEnd;
  parts.first = title.substr(0, firstEnd);
  parts.rest = title.substr(firstEnd);
  return parts;
}
