#!/usr/bin/env bash
# Installs what is missing, builds the plug-in, installs Molv.vst3 into
# ~/.vst3 and renders a short demo through the installed bundle.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

molv_install_packages
molv_configure_and_build "$MOLV_BUILD_DIR" -DMOLV_BUILD_TESTS=OFF -DMOLV_BUILD_BENCHMARKS=OFF

bundle="$MOLV_BUILD_DIR/Molv_artefacts/Release/VST3/Molv.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Molv.vst3"
cp -R "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/Molv.vst3"

# Eight seconds of the tool's test chord through the installed bundle: 16th-note
# steps with some of them Off, a gate that holds and then releases, steps panned
# from side to side and the sequence playing every step backwards. The start just
# before the pattern's end lets its first step begin audibly.
render="$MOLV_BUILD_DIR/tools/render/molv_render"
demo="$MOLV_BUILD_DIR/molv-demo.wav"
"$render" --plugin "$HOME/.vst3/Molv.vst3" --output "$demo" --seconds 8 --tempo 120 --start-ppq 7.75 \
    --set SUSTAINS0=0.6 --set DECAYS0=0.12 --set RELEASES0=0.04 --set REVERSE_MODES0=On \
    --set AMP_ROWS03=Off --set AMP_ROWS06=Off --set AMP_ROWS07=Off --set AMP_ROWS011=Off \
    --set AMP_ROWS014=Off --set AMP_ROWS019=Off --set AMP_ROWS022=Off --set AMP_ROWS023=Off \
    --set AMP_ROWS027=Off --set AMP_ROWS030=Off \
    --set PAN_ROWS01=-0.7 --set PAN_ROWS05=0.7 --set PAN_ROWS09=-0.7 --set PAN_ROWS013=0.7 \
    --set PAN_ROWS017=-0.7 --set PAN_ROWS021=0.7 --set PAN_ROWS025=-0.7 --set PAN_ROWS029=0.7
echo "Rendered a demo through the installed plug-in: $demo"
