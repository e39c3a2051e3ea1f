// Resource identifiers of the saver program.
#pragma once

#define IDS_DESCRIPTION 1
#define IDI_ONDIRA 100
#define IDB_PREVIEW 101
// The settings dialog's option marks: not selected and selected, drawn
// 12 pixels square, and again 15 and 18 pixels square for 120 and 144 DPI.
#define IDB_MARK_OFF 102
#define IDB_MARK_ON 103
#define IDB_MARK_OFF_15 104
#define IDB_MARK_ON_15 105
#define IDB_MARK_OFF_18 106
#define IDB_MARK_ON_18 107
