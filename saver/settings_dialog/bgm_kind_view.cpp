/*
 * Maps a music kind to its mark and usable controls, and rows to kinds both ways through one
 * table.
 */
#include "bgm_kind_view.h"

BgmKindView ViewOfBgmKind(std::int16_t kind) {
  BgmKindView view = {-1, false, false};
  if (kind >= 0 && kind <= 2) view.SelectedMark = kind;
  view.RepeatEnabled = kind == 1;
  view.FileButtonEnabled = kind == 2;
  return view;
}

namespace {
// Row 0 holds kind 1, row 1 kind 0, row 2 kind 2.
const int KindOnRow[3] = {1, 0, 2};
}  // namespace

int BgmKindOnRow(int row) { return row >= 0 && row <= 2 ? KindOnRow[row] : -1; }

int RowOfBgmKind(std::int16_t kind) {
  for (int row = 0; row <= 2; ++row) {
    if (KindOnRow[row] == kind) return row;
  }
  return -1;
}
