#!/usr/bin/env bash
# Runs scripts/check-layout.sh on small made-up trees and checks that it accepts downward includes and
# allowed ones, and rejects every upward include outside the allowance and every stale allowance entry.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
failures=0

# make_tree DIR: a tree with one documented group folder per floor and a clean downward include each.
make_tree() {
  local dir="$1"
  mkdir -p "$dir/scripts" "$dir/docs"
  cp "$ROOT/scripts/check-layout.sh" "$dir/scripts/"
  : >"$dir/scripts/layout-allowance.txt"
  local groups="engine/core app/gui data/save machine/core rewards/boosts prizes/lines daily/quests store/shop hud/page root/startup content/scene tools/cli"
  printf '%s\n' $groups >"$dir/docs/ARCHITECTURE.md"
  local below=""
  for group in $groups; do
    mkdir -p "$dir/$group"
    {
      echo "#pragma once"
      [ -n "$below" ] && echo "#include \"$below\""
    } >"$dir/$group/Unit.h"
    below="$group/Unit.h"
  done
}

# expect CASE WANT_STATUS [FILE INCLUDE] [ALLOWANCE_LINE]
expect() {
  local name="$1" want="$2" file="${3:-}" include="${4:-}" allowance="${5:-}"
  local dir="$WORK/$name"
  make_tree "$dir"
  [ -n "$file" ] && echo "#include \"$include\"" >>"$dir/$file"
  [ -n "$allowance" ] && echo "$allowance" >>"$dir/scripts/layout-allowance.txt"
  local status=0
  bash "$dir/scripts/check-layout.sh" >"$dir/out.txt" 2>&1 || status=$?
  # A rejection must name the include (or the stale entry), not fail for another reason.
  if [ "$status" -ne 0 ] && ! grep -qE '^(upward include|allowance entry no longer needed)' "$dir/out.txt"; then
    status=99
  fi
  if [ "$status" -ne "$want" ]; then
    echo "FAIL $name: exit $status, expected $want"
    sed 's/^/  /' "$dir/out.txt"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

expect downward_only 0
expect framework_into_data 1 app/gui/Unit.h data/save/Unit.h
expect data_into_a_subsystem 1 data/save/Unit.h daily/quests/Unit.h
expect data_into_the_root 1 data/save/Unit.h root/startup/Unit.h
expect subsystem_into_the_root 1 machine/core/Unit.h root/startup/Unit.h
expect root_into_content 1 root/startup/Unit.h content/scene/Unit.h
expect engine_into_the_game 1 engine/core/Unit.h app/gui/Unit.h
expect machine_into_hud_unlisted 1 machine/core/Unit.h hud/page/Unit.h
expect machine_into_hud_listed 0 machine/core/Unit.h hud/page/Unit.h "machine/core/Unit.h -> hud/page/Unit.h"
expect framework_listed_is_still_upward 1 app/gui/Unit.h data/save/Unit.h "app/gui/Unit.h -> data/save/Unit.h"
expect stale_allowance_entry 1 "" "" "machine/core/Unit.h -> hud/page/Unit.h"

[ "$failures" -eq 0 ] && echo "check-layout self-test ok"
exit $((failures > 0))
