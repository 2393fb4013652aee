#!/usr/bin/env bash
# Installs everything the build, the tests and `make run` need on a fresh
# Debian 12 machine. Safe to run again: it only installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config ninja-build git curl
  libgit2-dev nlohmann-json3-dev
  libwebkit2gtk-4.1-dev libgtk-3-dev libayatana-appindicator3-dev libnotify-dev
  libbrotli-dev libssl-dev libsodium-dev libcurl4-openssl-dev libcpp-httplib-dev
  libicu-dev libgtest-dev libgmock-dev
  xvfb xauth dbus-x11 dbus-user-session xdg-utils
  # xdpyinfo: the window tests' display wrapper waits until its server answers.
  x11-utils
  # The accessibility bus (its launcher and registry) and its client library:
  # the window tests read what screen readers are told.
  at-spi2-core libatspi2.0-dev
  # The interface's glyphs (emoji, symbols, the full-width "＋") draw as
  # boxes without these.
  fonts-noto-color-emoji fonts-symbola fonts-droid-fallback
  chromium minisign
  # pdftotext, pdfinfo and pdftoppm read exported PDF files back in the tests.
  poppler-utils unzip
  # make lint: the C++ format check and the static analysis.
  clang-format clang-tidy
  nodejs npm
)

missing=()
for p in "${packages[@]}"; do
  # nodejs/npm may come from outside Debian's archive on developer machines.
  if [[ $p == nodejs ]] && command -v node >/dev/null 2>&1; then continue; fi
  if [[ $p == npm ]] && command -v npm >/dev/null 2>&1; then continue; fi
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "[setup] installing: ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO=sudo; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "[setup] Debian packages present"
fi

if [[ -f web/package-lock.json ]]; then
  stamp=web/node_modules/.package-lock.json
  if [[ ! -f $stamp || web/package-lock.json -nt $stamp ]]; then
    echo "[setup] npm ci in web/"
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
  else
    echo "[setup] web/node_modules up to date"
  fi
fi
