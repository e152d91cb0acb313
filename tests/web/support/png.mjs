// Reads a PNG screenshot's pixels (8-bit RGB or RGBA, as Chromium writes
// them) with node's zlib, so a test can tell a drawn screen from a blank one.
import { inflateSync } from "node:zlib";

export function decodePng(buffer) {
  const signature = "89504e470d0a1a0a";
  if (buffer.subarray(0, 8).toString("hex") !== signature) throw new Error("not a PNG");
  let offset = 8;
  let width = 0, height = 0, colourType = 0, bitDepth = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString("ascii", offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      bitDepth = body[8];
      colourType = body[9];
    } else if (type === "IDAT") {
      data.push(body);
    } else if (type === "IEND") {
      break;
    }
    offset += 12 + length;
  }
  if (bitDepth !== 8 || (colourType !== 2 && colourType !== 6)) {
    throw new Error(`PNG of bit depth ${bitDepth} and colour type ${colourType} is not read here`);
  }
  const channels = colourType === 6 ? 4 : 3;
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? pixels[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + x] = value & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

// How much of the picture is drawn: the number of distinct colours (in 4-bit
// steps, so noise does not count) and the share of pixels unlike the most
// common colour.
export function pictureContent(png) {
  const counts = new Map();
  const { width, height, channels, pixels } = png;
  for (let i = 0; i < width * height; i++) {
    const o = i * channels;
    const key = ((pixels[o] >> 4) << 8) | ((pixels[o + 1] >> 4) << 4) | (pixels[o + 2] >> 4);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  let most = 0;
  for (const count of counts.values()) most = Math.max(most, count);
  return { colours: counts.size, unlikeBackground: 1 - most / (width * height) };
}

// The share of pixels that differ between two pictures of the same size,
// within `rect` ([left, top, right, bottom] in the pictures' pixels) or all of them.
export function changedShare(a, b, rect = null) {
  if (a.picture.width !== b.picture.width || a.picture.height !== b.picture.height)
    throw new Error("the pictures differ in size");
  const { width, height, channels: c } = a.picture;
  const [left, top, right, bottom] = (rect || [0, 0, width, height]).map(Math.round);
  let changed = 0;
  let total = 0;
  for (let y = Math.max(0, top); y < Math.min(height, bottom); y++) {
    for (let x = Math.max(0, left); x < Math.min(width, right); x++) {
      const o = (y * width + x) * c;
      const d = Math.abs(a.picture.pixels[o] - b.picture.pixels[o]) + Math.abs(a.picture.pixels[o + 1] - b.picture.pixels[o + 1]) +
                Math.abs(a.picture.pixels[o + 2] - b.picture.pixels[o + 2]);
      if (d > 24) changed++;
      total++;
    }
  }
  return total ? changed / total : 0;
}
