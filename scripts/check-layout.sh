#!/usr/bin/env bash
# Checks the source tree's layering (docs/ARCHITECTURE.md, "Floors"):
#  - every game source sits in a group folder that docs/ARCHITECTURE.md lists;
#  - includes run downward only, floor by floor: engine, the framework (app/), data/, the game
#    subsystems machine, rewards, prizes, daily, store and hud (in that order), the composition root
#    (root/), content/, tools/.
# The game subsystems still tie each other both ways in places; those upward includes are listed in
# scripts/layout-allowance.txt. The list may only shrink: an upward include missing from it fails, and
# so does an entry that no longer occurs.
#
#   scripts/check-layout.sh          check (the source_layout test runs this)
#   scripts/check-layout.sh --count  also print the upward includes per group folder
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
status=0
count=0
[ "${1:-}" = "--count" ] && count=1
GAME_FOLDERS=(app data machine rewards prizes daily store hud root content)
FLOORED=(engine app data machine rewards prizes daily store hud root content tools)
ALLOWANCE=scripts/layout-allowance.txt

for folder in "${GAME_FOLDERS[@]}"; do
  while IFS= read -r file; do
    echo "not in a group folder: $file"
    status=1
  done < <(find "$folder" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
  while IFS= read -r dir; do
    if ! grep -qE "(^|[[:space:]])${dir}([[:space:]]|$)" docs/ARCHITECTURE.md; then
      echo "group folder missing from docs/ARCHITECTURE.md: $dir"
      status=1
    fi
  done < <(find "$folder" -mindepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) -printf '%h\n' | sort -u)
done

# Every quoted include of a floored source as "file included", then the upward ones as "file -> included".
upward="$(grep -rHoE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]+"' --include='*.h' --include='*.cpp' \
  "${FLOORED[@]}" |
  sed -E 's/:[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)"$/ \1/' |
  awk '
    function floor(path,   top) {
      top = path; sub(/\/.*/, "", top)
      if (top == "engine") return 0
      if (top == "app") return 1
      if (top == "data") return 2
      if (top == "machine") return 3
      if (top == "rewards") return 4
      if (top == "prizes") return 5
      if (top == "daily") return 6
      if (top == "store") return 7
      if (top == "hud") return 8
      if (top == "root") return 9
      if (top == "content") return 10
      if (top == "tools") return 11
      return -1
    }
    {
      from = floor($1); to = floor($2)
      if (to >= 0 && to > from) print $1 " -> " $2
    }' | sort -u || true)"

allowed="$( (grep -vE '^[[:space:]]*(#|$)' "$ALLOWANCE" || true) | sed -E 's/[[:space:]]+/ /g; s/^ //; s/ $//' | sort -u)"

while IFS= read -r line; do
  [ -z "$line" ] && continue
  from="${line%% -> *}"
  to="${line##* -> }"
  from_top="${from%%/*}"
  to_top="${to%%/*}"
  is_subsystem() { case "$1" in machine | rewards | prizes | daily | store | hud) return 0 ;; esac; return 1; }
  if is_subsystem "$from_top" && is_subsystem "$to_top" && grep -qxF "$line" <<<"$allowed"; then
    continue
  fi
  echo "upward include: $line"
  status=1
done <<<"$upward"

while IFS= read -r line; do
  [ -z "$line" ] && continue
  if ! grep -qxF "$line" <<<"$upward"; then
    echo "allowance entry no longer needed (remove it from $ALLOWANCE): $line"
    status=1
  fi
done <<<"$allowed"

if [ "$count" -eq 1 ]; then
  echo "upward includes per group folder (from -> to):"
  if [ -n "$upward" ]; then
    awk -F' -> ' '{ n = split($1, a, "/"); split($2, b, "/"); print a[1] "/" a[2] " -> " b[1] }' <<<"$upward" |
      sort | uniq -c
  fi
  echo "total: $(grep -c . <<<"$upward" || true)"
fi

if [ "$status" -eq 0 ]; then
  echo "layout ok"
fi
exit "$status"
