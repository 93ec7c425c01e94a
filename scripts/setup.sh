#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Idempotent: only what is missing is installed.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config clang
  # The linker that links the test programs and fuzz harnesses quickly.
  lld
  qt6-base-dev qt6-svg-dev qt6-pdf-dev libgl-dev qt6-translations-l10n
  # The EMF reader that plays metafiles onto a printer page.
  libemf2svg-dev
  # The WMF reader that shows .wmf files placed as pictures, and the fonts it
  # maps the metafiles' fonts to (it plays no file without them).
  libwmf-dev fonts-urw-base35
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libdeflate-dev libjpeg-dev
  # Fonts: DejaVu for the dialogs, and faces with the metrics of the fonts the
  # sheet and the drawings name (Arial, Times New Roman, Courier New).
  fonts-dejavu-core fonts-liberation2
  # F1 and the home page: the desktop's opener of documents and addresses.
  xdg-utils
  locales
  # scripts/run.sh without a display: a virtual display served over VNC, and
  # a small window manager, so that dialogs get title bars and can be moved.
  xvfb x11vnc xauth twm xfonts-base
  # ... and the desktop's font resolution on it (Xft.dpi of a scaled desktop).
  x11-xserver-utils
  # Tests: the program on Wayland, under a headless compositor.
  weston qt6-wayland
  # Tests: a VNC client and readers of its JPEG picture and of the PDF manuals;
  # the window tree of the virtual display, and DES for a VNC password.
  vncsnapshot libjpeg-turbo-progs poppler-utils x11-utils openssl
  # Independent readers of the program's outputs, used by the tests:
  # metafiles (.emf to SVG) and SVG to pixels.
  emf2svg librsvg2-bin
  # The DXF test: an independent reader and its drawing add-on.
  python3-ezdxf python3-matplotlib
  # The DXF library the DXF reader's benchmark compares with.
  libdxflib-dev
  # Independent writers and readers of GIF pictures for the raster reader
  # tests, and the GIF library the reader's benchmark compares with.
  imagemagick giflib-tools libgif-dev
  # Independent writers and readers of TIFF, PNG, portable map, Targa, PCX
  # and SGI files for the reader tests, and the libraries their benchmarks compare with.
  libtiff-tools netpbm libtiff-dev libpng-dev
  # Printer queues: the library the program hands jobs to, and for the tests
  # a spooler of their own with its client tools (ipptool reads a job's
  # attributes) and a PDF printer.
  libcups2-dev cups-daemon cups-client cups cups-ipp-utils printer-driver-cups-pdf
  # The convex-hull library the point-set triangulation's benchmark compares with.
  libqhull-dev
)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A German locale, so that the tests can show that no number text depends on it.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
