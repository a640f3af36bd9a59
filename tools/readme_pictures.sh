#!/usr/bin/env bash
# Writes the README's pictures (docs/pictures/*.png) with the headless program: the body as a
# first visit meets it, and the rib cage in X-ray over the heart and lungs. Run it from the
# repository after building the release preset, and commit what it writes.
set -eu
program=${1:-build/release/fabrica}
out=docs/pictures
mkdir -p "$out"
script=$(mktemp)
trap 'rm -f "$script"' EXIT

# The start: the view menu over the turning body.
printf 'frames 40\nscreenshot %s/start.png\n' "$out" > "$script"
"$program" --headless --scene content/scenes/male.json --size 1280x720 --script "$script"

# The male body chosen, the muscles put away, the liver selected and every other part in X-ray.
cat > "$script" <<SCRIPT
tap 3 200
click MaleChoice
wait 2
click LayersButton
wait 1
click "Layer All muscles"
frames 2
click LayersButton
wait 1
tap-object Liver
wait 1
click "X-ray others"
wait 1
screenshot $out/xray.png
SCRIPT
"$program" --headless --scene content/scenes/male.json --size 1280x720 --script "$script"
echo "wrote $out/start.png and $out/xray.png"
