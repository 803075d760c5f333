#!/usr/bin/env bash
# Installs the Debian packages the build needs when any is missing.
# As root it runs `apt-get update` once and then `apt-get install -y`;
# otherwise it stops with one line naming the packages to install.
#
# --browser also sees to what the browser test needs (make test): Debian's
# chromium and chromium-driver, and a python3 on PATH (from any source, pyenv
# included). Without them the browser test reports itself skipped, so a user who
# is not root gets one line naming them and the set-up goes on.
#
# --fuzz sees to what the fuzz targets need (make fuzz, make test): Debian's clang
# and its compiler runtime with libFuzzer (libclang-rt-dev). Without them make
# test skips the fuzz targets with a message; a user who is not root gets one line
# naming them and the set-up goes on.
set -euo pipefail

packages=(cmake ninja-build g++ make pkg-config libpugixml-dev nlohmann-json3-dev libcli11-dev
          libgtest-dev libgmock-dev libbenchmark-dev libstb-dev)
browser_packages=(chromium chromium-driver)
fuzz_packages=(clang libclang-rt-dev)

installed() {
  local status
  status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]]
}

missing_of() {
  local package
  for package in "$@"; do
    installed "$package" || echo "$package"
  done
}

updated=no
# install [apt-get option...] package...
install() {
  local options=()
  while [[ "$1" == --* ]]; do
    options+=("$1")
    shift
  done
  echo "setup: installing $*"
  export DEBIAN_FRONTEND=noninteractive
  if [[ $updated == no ]]; then
    apt-get update -qq
    updated=yes
  fi
  apt-get install -y -qq "${options[@]}" "$@"
}

mapfile -t missing < <(missing_of "${packages[@]}")
if ((${#missing[@]} > 0)); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "setup: missing packages, install them as root: apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  install "${missing[@]}"
fi

if [[ "${1:-}" == "--fuzz" ]]; then
  mapfile -t missing < <(missing_of "${fuzz_packages[@]}")
  ((${#missing[@]} == 0)) && exit 0
  if [[ $(id -u) -ne 0 ]]; then
    echo "setup: make test skips the fuzz targets; to run them, install as root: apt-get install -y ${missing[*]}" >&2
    exit 0
  fi
  install "${missing[@]}"
  exit 0
fi

[[ "${1:-}" == "--browser" ]] || exit 0

mapfile -t missing < <(missing_of "${browser_packages[@]}")
command -v python3 >/dev/null || missing+=(python3)
((${#missing[@]} == 0)) && exit 0
if [[ $(id -u) -ne 0 ]]; then
  echo "setup: the browser test will be skipped; to run it, install as root: apt-get install -y ${missing[*]}" >&2
  exit 0
fi
# The browser runs headless: what chromium merely recommends (desktop services) stays out.
install --no-install-recommends "${missing[@]}"
