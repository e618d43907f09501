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

render="$MOLV_BUILD_DIR/tools/render/molv_render"
if [ -x "$render" ]; then
    demo="$MOLV_BUILD_DIR/molv-demo.wav"
    "$render" --plugin "$HOME/.vst3/Molv.vst3" --output "$demo" --seconds 4 --tempo 120 \
        --set AMP_ROWS01=0 --set AMP_ROWS03=0 --set AMP_ROWS05=0 --set AMP_ROWS07=0
    echo "Rendered a demo through the installed plug-in: $demo"
fi
