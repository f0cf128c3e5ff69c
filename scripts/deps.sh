#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing
# (the desktop's MIME tools, dpkg-dev and lintian for the file-type and package tests;
# poppler and librsvg to render the PDF and SVG files the tests write).
set -euo pipefail
packages=(g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev qt6-svg-dev libgl-dev
          fonts-liberation fonts-liberation2 fonts-wqy-microhei fonts-noto-color-emoji xvfb xauth poppler-utils
          desktop-file-utils xdg-utils libxml2-utils zlib1g-dev clang libclang-rt-14-dev
          shared-mime-info libglib2.0-bin libfile-mimeinfo-perl dpkg-dev binutils lintian librsvg2-bin)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
