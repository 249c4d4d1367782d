#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Under CI (or with --always) it always refreshes the package lists first;
# elsewhere it only calls apt-get when something is missing.
set -eu
packages=(cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev
          libbenchmark-dev libxcb1-dev xvfb xauth openbox xdotool poppler-utils fonts-liberation fonts-dejavu-core locales)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${CI:-}" = "true" ] || [ "${1:-}" = "--always" ] || [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
fi
# The end-to-end runs under a decimal-comma locale need it generated.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  $sudo locale-gen >/dev/null
fi
