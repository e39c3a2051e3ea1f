# Where the Debian 13 root with Wine 10 lives, outside any clone, and the file
# that marks it complete. Sourced by setup-wine10.sh and by the commands that
# enter the root.
ONDIRA_WINE10_ROOT=${ONDIRA_WINE10_ROOT:-/var/lib/ondira/wine10-trixie}
ONDIRA_WINE10_MARKER=.ondira-complete
