// Draws the page's home-screen icons (a ship's wheel on the harbour's blue) as PNG files:
//   node tools/icons/make-icons.mjs web/icons
// The committed icons were made with it; the build never runs it.
import { writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'ascii');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}
function png(size, pixel) {
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) {
    rows[y * (size * 4 + 1)] = 0;
    for (let x = 0; x < size; x++) rows.set(pixel(x, y), y * (size * 4 + 1) + 1 + x * 4);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

// Coverage of the wheel at a point in [-0.6, 0.6]^2 (centre 0): ring, eight spokes with
// handles, and a hub. Drawn a little small, inside the circle a masked home-screen icon keeps.
function wheel(u, v) {
  const r = Math.hypot(u, v);
  if (r > 0.27 && r < 0.32) return true;
  if (r < 0.075) return true;
  for (let k = 0; k < 8; k++) {
    const a = (k * Math.PI) / 4, cx = Math.cos(a), cy = Math.sin(a);
    const along = u * cx + v * cy, across = Math.abs(-u * cy + v * cx);
    if (along > 0 && along < 0.37 && across < 0.022) return true;
    if (Math.hypot(u - cx * 0.4, v - cy * 0.4) < 0.045) return true;
  }
  return false;
}

function icon(size) {
  const n = 4; // samples per side of a pixel
  return png(size, (x, y) => {
    let hits = 0;
    for (let i = 0; i < n; i++)
      for (let j = 0; j < n; j++) if (wheel(1.2 * ((x + (i + 0.5) / n) / size - 0.5), 1.2 * ((y + (j + 0.5) / n) / size - 0.5))) hits++;
    const t = hits / (n * n), g = y / size;
    const sea = [61 + (11 - 61) * g, 124 + (42 - 124) * g, 201 + (74 - 201) * g];
    const gold = [247, 193, 47];
    return [0, 1, 2].map((c) => Math.round(sea[c] + (gold[c] - sea[c]) * t)).concat(255);
  });
}

const out = process.argv[2] ?? 'web/icons';
for (const size of [192, 512]) writeFileSync(`${out}/icon-${size}.png`, icon(size));
