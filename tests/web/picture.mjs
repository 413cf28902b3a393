// Pictures as RGB rows top-down, read through ImageMagick, how far two of them differ, and the
// browser's and the desktop program's pictures to compare.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { ROOT, captionAway, waitForFrames } from './browser.mjs';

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

// How far the browser's picture may stand from the desktop program's at the same camera and
// tick: mean absolute difference per channel over the picture and over the worst 16 x 16 block,
// both of 255. The two pictures come from different rasterisers (Mesa's llvmpipe, SwiftShader
// behind WebGL) doing the same arithmetic: they differ by a level or two where texels are
// filtered and by single pixels along edges, never by a shape or a light. A wrong light, a
// missing list or a misplaced exhibit moves the mean past 4 and some block past 24.
export const MEAN_BOUND = 4;
export const BLOCK_BOUND = 24;

// Two pictures within those bounds; what they differ by is logged under `what`.
export function assertSimilar(expected, actual, what) {
  const d = difference(expected, actual);
  console.log(`# ${what}: mean ${d.mean.toFixed(2)}/255, worst block ` +
    `${d.worstBlock.toFixed(1)}/255 at ${d.worstAt}`);
  assert.ok(d.mean <= MEAN_BOUND, `${what}: mean difference ${d.mean} over ${MEAN_BOUND}`);
  assert.ok(d.worstBlock <= BLOCK_BOUND,
    `${what}: block at ${d.worstAt} differs by ${d.worstBlock} (over ${BLOCK_BOUND})`);
}

// The desktop program's picture (build/web-reference) at the tick, after the steps, written to
// path and read back.
export function desktopPicture(path, ticks, steps = []) {
  execFileSync(join(ROOT, 'build', 'web-reference'), [`ticks=${ticks}`, ...steps, `shot=${path}`],
    { stdio: 'inherit' });
  return readPicture(path);
}

// The page's picture with the caption out of the way, once it has drawn with it so, written to
// path and read back.
export async function pagePicture(page, path) {
  await captionAway(page);
  await waitForFrames(page, 3);
  await page.screenshot({ path });
  return readPicture(path);
}
