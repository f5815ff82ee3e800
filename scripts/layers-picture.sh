#!/usr/bin/env bash
# Draws docs/layers.svg from the include lines: the source folders in their
# layers, lowest at the bottom, and an arrow for every folder another includes.
# An arrow that goes up would be drawn red.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p docs
python3 tools/layers/check_layers.py --dot | dot -Tsvg -o docs/layers.svg
echo "docs/layers.svg written"
