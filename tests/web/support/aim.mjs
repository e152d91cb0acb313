// Walking to a thing and aiming at it by touch, steered by where the game
// says the camera and the thing are (window.survivalTest.objects), not by
// angles guessed for one field of view: each look drag is measured by how far
// it turned the camera, and the next one corrects what is left.
const degrees = (radians) => (radians * 180) / Math.PI;
const wrap = (angle) => ((((angle + 180) % 360) + 360) % 360) - 180;

export function yawPitch([x, y, z]) {
  const length = Math.hypot(x, y, z) || 1;
  return { yaw: degrees(Math.atan2(x, z)), pitch: degrees(Math.asin(Math.max(-1, Math.min(1, y / length)))) };
}

// The angle in degrees between two directions.
export function angleBetween(a, b) {
  const dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  return degrees(Math.acos(Math.max(-1, Math.min(1, dot / ((Math.hypot(...a) * Math.hypot(...b)) || 1)))));
}

const towards = (from, to) => [to[0] - from[0], to[1] - from[1], to[2] - from[2]];
const flatDistance = (a, b) => Math.hypot(b[0] - a[0], b[2] - a[2]);

// The player's view camera: of the cameras, the one nearest the player.
export async function viewCamera(game) {
  const [player] = await game.objects("ThePlayer");
  if (!player) throw new Error(`${game.name}: no player in the scene`);
  const cameras = await game.objects("Camera");
  if (!cameras.length) throw new Error(`${game.name}: no camera in the scene`);
  const near = (c) => Math.hypot(...towards(c.Position, player.Position));
  return cameras.sort((a, b) => near(a) - near(b))[0];
}

// Where a finger may drag to look: a spot on the canvas no control covers.
async function lookSpot(game) {
  const layout = await game.layout();
  const size = await game.page.evaluate(() => window.survivalTest.canvasSize().css);
  const covered = (x, y) => layout.some((e) => e.Path.startsWith("HUD/Controls/") &&
    x >= e.Rect[0] && x <= e.Rect[2] && y >= e.Rect[1] && y <= e.Rect[3]);
  for (const [fx, fy] of [[0.5, 0.3], [0.7, 0.3], [0.3, 0.3], [0.5, 0.45]]) {
    const x = size[0] * fx, y = size[1] * fy;
    if (!covered(x, y)) return { x, y };
  }
  throw new Error(`${game.name}: controls cover every spot to look from`);
}

// Turns the view until it points at `target` (a world point) within
// `toleranceDegrees`; `pitchToo` false turns only left and right.
export async function lookAt(game, target, { toleranceDegrees = 3, pitchToo = true, attempts = 8 } = {}) {
  const spot = await lookSpot(game);
  // Degrees of turn per CSS pixel of drag, learnt from the first drags.
  const perPixel = { yaw: null, pitch: null };
  for (let attempt = 0; attempt < attempts; attempt++) {
    const camera = await viewCamera(game);
    const want = yawPitch(towards(camera.Position, target));
    const have = yawPitch(camera.Forward);
    const error = { yaw: wrap(want.yaw - have.yaw), pitch: pitchToo ? want.pitch - have.pitch : 0 };
    const off = pitchToo ? angleBetween(camera.Forward, towards(camera.Position, target)) : Math.abs(error.yaw);
    if (off <= toleranceDegrees) return off;
    // Until a drag in a direction has been measured, a 30 px probe drag measures it.
    const dx = perPixel.yaw ? error.yaw / perPixel.yaw : Math.sign(error.yaw) * 30;
    const dy = pitchToo && Math.abs(error.pitch) > 0.5 ? (perPixel.pitch ? error.pitch / perPixel.pitch : Math.sign(error.pitch) * 30) : 0;
    const clamp = (v) => Math.max(-150, Math.min(150, v));
    await game.drag(spot.x, spot.y, clamp(dx), clamp(dy));
    const turned = yawPitch((await viewCamera(game)).Forward);
    if (Math.abs(clamp(dx)) >= 5) {
      const rate = wrap(turned.yaw - have.yaw) / clamp(dx);
      if (Math.abs(rate) > 1e-3) perPixel.yaw = rate;
    }
    if (Math.abs(clamp(dy)) >= 5) {
      const rate = (turned.pitch - have.pitch) / clamp(dy);
      if (Math.abs(rate) > 1e-3) perPixel.pitch = rate;
    }
  }
  const camera = await viewCamera(game);
  throw new Error(`${game.name}: the view did not come to point at [${target}]: ` +
                  `${angleBetween(camera.Forward, towards(camera.Position, target)).toFixed(1)} degrees off`);
}

// Holds the stick forward until the camera stands within `within` metres
// (across the ground) of `target`; the view is turned towards it first.
export async function walkTo(game, target, within, timeoutMs = 120000) {
  await lookAt(game, target, { pitchToo: false, toleranceDegrees: 2 });
  const stick = await game.waitForElement("HUD/Controls/Stick");
  const x = (stick.Rect[0] + stick.Rect[2]) / 2, y = (stick.Rect[1] + stick.Rect[3]) / 2;
  const reach = (stick.Rect[3] - stick.Rect[1]) / 2;
  await game.touch("touchStart", x, y);
  await game.waitFrames(1);
  for (let step = 1; step <= 5; step++) await game.touch("touchMove", x, y - (reach * step) / 5);
  let camera = null;
  try {
    await game.waitFor(async () => flatDistance((camera = await viewCamera(game)).Position, target) <= within,
                       () => `the player within ${within} m of [${target}] (the camera is at [${camera?.Position}], ` +
                             `facing [${camera?.Forward}])`, timeoutMs);
  } finally {
    await game.touch("touchEnd", x, y - reach);
    await game.waitFrames(2);
  }
}
