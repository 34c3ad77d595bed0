#!/usr/bin/env bash
# Checks the source tree's layering: every game source sits in a group folder that docs/ARCHITECTURE.md
# lists, and the framework and module bases include nothing of the game above them.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
status=0
GAME_FOLDERS=(app data machine rewards prizes daily store hud root content)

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

while IFS= read -r line; do
  echo "framework includes a game header: $line"
  status=1
done < <(grep -rnE '#include "' app/framework app/modules |
  grep -vE '#include "(engine|app/framework|app/modules)/' || true)

if [ "$status" -eq 0 ]; then
  echo "layout ok"
fi
exit "$status"
