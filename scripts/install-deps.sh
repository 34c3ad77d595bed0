#!/usr/bin/env bash
# Installs every Debian 12 package the game needs to build, run and test, skipping what is present,
# and makes sure a comma-decimal locale exists so the locale-independence tests run.
# Runs apt-get directly as root, through sudo otherwise.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libbullet-dev libprotobuf-dev protobuf-compiler libsqlite3-dev
  libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core libimgui-dev libcli11-dev
  xvfb xauth libgl1-mesa-dri tzdata locales
  clang libclang-rt-14-dev
)
# A locale whose decimal separator is a comma; the number tests switch to it.
COMMA_LOCALE=de_DE.UTF-8

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "error: '$*' needs root and neither root nor sudo is available" >&2
    return 1
  fi
}

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Checked on every run, also when every package was already there.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Generating the locale $COMMA_LOCALE"
  # The tests that need it skip without it, so a locale that cannot be made is not a failed set-up.
  if ! as_root localedef -i de_DE -c -f UTF-8 "$COMMA_LOCALE"; then
    echo "warning: could not generate $COMMA_LOCALE; the comma-locale tests will be skipped" >&2
  fi
fi
