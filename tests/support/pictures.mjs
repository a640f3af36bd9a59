// Pictures for the browser tests: PNG decoding and a comparison that tells "the same picture"
// from "a different one" while allowing for anti-aliasing and text rasterised by another
// library.
import { PNG } from "pngjs";

export function decodePng(bytes) {
  return PNG.sync.read(Buffer.from(bytes));
}

// The part of a decoded picture from (x, y), w by h pixels (clipped to the picture).
export function cropPicture(picture, x, y, w, h) {
  x = Math.max(0, Math.round(x));
  y = Math.max(0, Math.round(y));
  w = Math.min(picture.width - x, Math.round(w));
  h = Math.min(picture.height - y, Math.round(h));
  const data = Buffer.alloc(Math.max(0, w * h * 4));
  for (let row = 0; row < h; ++row)
    picture.data.copy(data, row * w * 4, ((y + row) * picture.width + x) * 4, ((y + row) * picture.width + x + w) * 4);
  return { width: w, height: h, data };
}

// Mean absolute difference over all colour channels (0 to 255), and the fraction of pixels
// whose largest channel difference exceeds `threshold`.
export function comparePictures(a, b, threshold = 48) {
  if (a.width !== b.width || a.height !== b.height) return { mean: 255, differentFraction: 1, threshold };
  let sum = 0, different = 0;
  const n = a.width * a.height;
  for (let i = 0; i < n; ++i) {
    let worst = 0;
    for (let c = 0; c < 3; ++c) {
      const d = Math.abs(a.data[i * 4 + c] - b.data[i * 4 + c]);
      sum += d;
      if (d > worst) worst = d;
    }
    if (worst > threshold) ++different;
  }
  return { mean: sum / (n * 3), differentFraction: different / n, threshold };
}
