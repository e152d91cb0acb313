#!/usr/bin/env bash
# The layer check (scripts/check_layers.py holds the rules and the order).
# Usage: check-layers.sh [--print-order] [BUILD_DIR_WITHOUT_DESKTOP]
set -euo pipefail
exec python3 "$(dirname "$0")/check_layers.py" "$@"
