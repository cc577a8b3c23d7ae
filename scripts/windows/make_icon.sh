#!/usr/bin/env bash
# Draws the Windows program's icon (data/visitor-tally.ico) with ImageMagick from the shapes of
# data/visitor-tally.svg, since ImageMagick here has no SVG reader. Run when the icon changes.
set -euo pipefail
cd "$(dirname "$0")/../.."
convert -size 64x64 xc:none -fill white -stroke '#0088ff' -strokewidth 3 -draw "roundrectangle 2,2 61,61 10,10" \
  -stroke none -fill '#0088ff' -draw "rectangle 12,34 20,51" -fill '#008000' -draw "rectangle 27,22 35,51" \
  -fill '#0088ff' -draw "rectangle 42,12 50,51" -resize 256x256 png:- |
  convert png:- -define icon:auto-resize=256,48,32,16 data/visitor-tally.ico
