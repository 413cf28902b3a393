// Pictures as RGB rows top-down, read through ImageMagick, and how far two of them differ.
import { execFileSync } from 'node:child_process';

export function readPicture(path) {
  const ppm = execFileSync('convert', [path, '-depth', '8', 'ppm:-'], { maxBuffer: 1 << 26 });
  const header = ppm.toString('latin1', 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) throw new Error('not a picture: ' + path);
  return { width: Number(header[1]), height: Number(header[2]), rgb: ppm.subarray(header[0].length) };
}

// Mean absolute difference per channel (0..255) over the whole picture, and the worst mean over
// any 16 x 16 block, where a misplaced edge or a wrong light would show.
export function difference(a, b, block = 16) {
  if (a.width !== b.width || a.height !== b.height) throw new Error('sizes differ');
  let total = 0;
  let worstBlock = 0;
  let worstAt = [0, 0];
  for (let by = 0; by < a.height; by += block)
    for (let bx = 0; bx < a.width; bx += block) {
      let sum = 0, n = 0;
      for (let y = by; y < Math.min(by + block, a.height); ++y)
        for (let x = bx; x < Math.min(bx + block, a.width); ++x)
          for (let c = 0; c < 3; ++c, ++n) {
            const i = (y * a.width + x) * 3 + c;
            sum += Math.abs(a.rgb[i] - b.rgb[i]);
          }
      total += sum;
      if (sum / n > worstBlock) { worstBlock = sum / n; worstAt = [bx, by]; }
    }
  return { mean: total / (a.width * a.height * 3), worstBlock, worstAt };
}
