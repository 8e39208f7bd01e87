// Plays the browser build on a phone-sized touch screen in the system's Chromium: through the
// menu into transport level 1 with taps, steering with one finger on the wheel while another
// holds the lever, then a reload and a later visit (offline) that find the saved progress;
// and the captain's name typed on the page's keyboard.
//
//   node --test web/test/phone.test.mjs          (scripts/web.sh --test builds and runs it)
//
// HARBOUR_WEB_PAGE     the built page folder (default build-web/page)
// HARBOUR_PHONE_SHOTS  where the screenshots go (default build-web/phone); scripts/web.sh
//                      --shots writes them to docs/phone
// HARBOUR_CHROMIUM     the browser (default /usr/bin/chromium)
// The start-up and frame-time figures are printed and written to build-web/phone-measure.json.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serve } from '../serve.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const pageDir = process.env.HARBOUR_WEB_PAGE ?? join(repo, 'build-web/page');
const shots = process.env.HARBOUR_PHONE_SHOTS ?? join(repo, 'build-web/phone');
const browserPath = process.env.HARBOUR_CHROMIUM ?? '/usr/bin/chromium';

// A phone held sideways: 844x390 CSS pixels at three device pixels each.
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The way from the first menu page into transport level 1: at each step, the first of these
// elements that a touch can reach is tapped, until the level's scene runs. The day's gift is
// taken when it is offered; the stand-in menu has one button for the whole way.
const toTransportLevel1 = ['ClaimButton', 'PlayCargo', 'PlayButton', 'CargoCard', 'Level1', 'SelectButton'];

function launch(profile) {
  return chromium.launchPersistentContext(profile, {
    executablePath: browserPath,
    headless: true,
    // The sandbox needs a user of its own; root has none to drop to.
    chromiumSandbox: process.getuid?.() !== 0,
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run'],
    ...phone,
  });
}

// The game, as seen through the page's probe, and touches in the game's own pixels.
class Game {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.log = [];
    page.on('console', (m) => this.log.push(m.text()));
    page.on('pageerror', (e) => this.log.push(`page error: ${e.message}`));
  }

  probe(question) {
    return this.page.evaluate((q) => window.Module?.probe?.(q) ?? null, question);
  }

  async until(what, check, timeout = 180_000) {
    const end = Date.now() + timeout;
    for (;;) {
      const value = await check();
      if (value) return value;
      if (Date.now() > end) assert.fail(`timed out waiting for ${what}\n${this.log.slice(-15).join('\n')}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  async scene(name) {
    return this.until(`scene ${name}`, async () => (await this.probe('scene')) === name);
  }

  // Waits for `seconds` of game time, however fast the browser draws.
  async play(seconds) {
    const start = (await this.probe('time')).time;
    await this.until(`${seconds} s of game time`, async () => (await this.probe('time')).time >= start + seconds);
  }

  // Game pixels to CSS pixels: the canvas draws at its own scale.
  async toPage(point) {
    const scale = await this.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return c.width / c.getBoundingClientRect().width;
    });
    return { x: point.x / scale, y: point.y / scale };
  }

  touches(type, points) {
    return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }

  async tap(element) {
    const at = await this.until(`${element} on screen`, () => this.probe(`locate:${element}`));
    const p = await this.toPage(at);
    await this.touches('touchStart', [{ ...p, id: 1 }]);
    await this.play(0.1);
    await this.touches('touchEnd', []);
  }

  // At CSS scale unless asked for the phone's full density.
  async screenshot(name, scale = 'css') {
    await this.page.screenshot({ path: join(shots, `${name}.png`), scale });
  }

  // As if the player switched to another app, or came back.
  setHidden(hidden) {
    return this.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }
}

async function open(context, url) {
  const page = context.pages()[0] ?? (await context.newPage());
  const game = new Game(page, await context.newCDPSession(page));
  await page.goto(url);
  return game;
}

// The page served, and a fresh browser profile; both, and the browser in `context`, go when
// the test ends (a failing step must not leave the browser running, or the test never ends).
async function setUp(t) {
  const server = await serve(pageDir);
  const session = {
    url: `http://127.0.0.1:${server.address().port}/`,
    profile: mkdtempSync(join(tmpdir(), 'harbour-phone-')),
    context: null,
  };
  t.after(async () => {
    await session.context?.close().catch(() => {});
    server.close();
    server.closeAllConnections?.();
    rmSync(session.profile, { recursive: true, force: true });
  });
  return session;
}

test('transport level 1 on a phone: touch through the menu, steer with two fingers, progress kept', async (t) => {
  mkdirSync(shots, { recursive: true });
  const session = await setUp(t);
  const measure = {};

  session.context = await launch(session.profile);
  let game = await open(session.context, session.url);
  // Page load to the first frame of the menu, by the page's own clock, checked every frame.
  measure.startupMs = await (await game.page.waitForFunction(
    () => window.Module?.probe?.('scene') === 'MenuScene' && performance.now(), null,
    { polling: 'raf', timeout: 90_000 })).jsonValue();
  measure.firstFrameMs = (await game.page.evaluate(() => Module.frameStats())).firstFrameAt;
  assert.deepEqual(await game.probe('screen'), [1688, 780], 'drawn at two pixels per CSS pixel');
  await game.play(1);
  await game.screenshot('menu');

  // Tap through the menu pages by name until the level runs (loading screens between them
  // have nothing to tap and take their time).
  let taps = 0;
  await game.until('transport level 1 through the menu', async () => {
    const scene = await game.probe('scene');
    if (scene === 'Transport') return true;
    for (const name of toTransportLevel1) {
      if (!(await game.probe(`top:${name}`))) continue;
      assert.ok(++taps <= 12, `still no level after ${taps - 1} taps (in scene ${scene})`);
      await game.tap(name);
      await game.play(0.5);
      break;
    }
    return false;
  }, 180_000);
  await game.scene('Transport');
  await game.tap('CraneHelpClose');
  await game.play(8); // the crane loads the goods before the ship is handed over
  await game.screenshot('level');

  const before = { at: await game.probe('tag:Vehicle.position'), euler: await game.probe('tag:Vehicle.euler') };
  const lever = await game.until('the lever', () => game.probe('rect:GearLever'));
  const wheel = await game.until('the wheel', () => game.probe('rect:SteeringWheel'));
  // Finger 1 pushes the lever to full ahead and holds it there.
  const full = await game.toPage({ x: lever.x + lever.width / 2, y: lever.y + lever.height * 0.08 });
  await game.touches('touchStart', [{ ...full, id: 1 }]);
  await game.play(0.3);
  // Finger 2 turns the wheel clockwise over its top while finger 1 stays down.
  const centre = { x: wheel.x + wheel.width / 2, y: wheel.y + wheel.height / 2 };
  const rim = (degrees) => {
    const a = (degrees * Math.PI) / 180, r = wheel.width * 0.4;
    return game.toPage({ x: centre.x + r * Math.cos(a), y: centre.y - r * Math.sin(a) });
  };
  await game.touches('touchStart', [{ ...full, id: 1 }, { ...(await rim(150)), id: 2 }]);
  for (const degrees of [120, 90, 60, 30, 0]) {
    await game.play(0.15);
    await game.touches('touchMove', [{ ...full, id: 1 }, { ...(await rim(degrees)), id: 2 }]);
  }
  await game.play(0.5);
  assert.equal(await game.probe('obj:GearLever.Slider.value'), 0, 'the lever holds full ahead');
  assert.ok((await game.probe('obj:SteeringWheel.SteeringWheel.wheelAngle')) > 90, 'the wheel turned clockwise');
  const framesBefore = (await game.page.evaluate(() => Module.frameStats())).frames;
  await game.play(3);
  await game.screenshot('steering', 'device');
  measure.drive = await game.page.evaluate(() => Module.frameStats());
  measure.drive.framesWhileSteering = measure.drive.frames - framesBefore;
  const after = { at: await game.probe('tag:Vehicle.position'), euler: await game.probe('tag:Vehicle.euler') };
  await game.touches('touchEnd', []);

  const moved = Math.hypot(after.at[0] - before.at[0], after.at[2] - before.at[2]);
  const turned = Math.abs((((after.euler[1] - before.euler[1]) % 360) + 540) % 360 - 180);
  assert.ok(moved > 3, `the ship moved ${moved.toFixed(2)} m`);
  assert.ok(turned > 2, `the ship turned ${turned.toFixed(2)} degrees`);

  // A hidden tab stands still and comes back where it was.
  await game.setHidden(true);
  const hiddenAt = (await game.probe('time')).time;
  await new Promise((r) => setTimeout(r, 1500));
  assert.equal((await game.probe('time')).time, hiddenAt, 'no game time passes while hidden');
  await game.setHidden(false);
  await game.play(0.5);

  // Held upright, the phone is asked to turn.
  await game.page.setViewportSize({ width: 390, height: 844 });
  assert.ok(await game.page.isVisible('#turn'), 'the prompt to turn the phone shows');
  await game.screenshot('upright');
  await game.page.setViewportSize(phone.viewport);
  assert.ok(!(await game.page.isVisible('#turn')));

  // What the game saved on the way, read back after a reload...
  const saved = await game.probe('prefs');
  assert.ok(Object.keys(saved).length > 0, 'the game saved something');
  await game.until('the saved progress copied to the page storage', () =>
    game.page.evaluate(() => Module.storageCopies > 0));
  await game.page.reload();
  await game.scene('MenuScene');
  assert.deepEqual(await game.probe('prefs'), saved, 'kept over a reload');

  // ...and on a later visit with no network: the offline copy starts the game.
  // The offline copy is whole once the service worker is active: its cache is made at once,
  // but filled only as the install goes on.
  await game.until('the offline copy', () =>
    game.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      if (!registration?.active || registration.active.state !== 'activated') return false;
      for (const name of await caches.keys())
        if (name.startsWith('harbour-') && (await (await caches.open(name)).keys()).length >= 10) return true;
      return false;
    }));
  await session.context.close();
  session.context = await launch(session.profile);
  await session.context.setOffline(true);
  game = await open(session.context, session.url);
  await game.scene('MenuScene');
  assert.deepEqual(await game.probe('prefs'), saved, 'kept for the next visit, offline');
  await game.play(1.5); // the menu's buttons come in
  await game.screenshot('next-visit');
  await session.context.close();

  const d = measure.drive;
  console.log(`measure: start-up ${measure.startupMs.toFixed(0)} ms to the first menu frame ` +
    `(first frame at ${measure.firstFrameMs.toFixed(0)} ms); while steering, frame to frame median ` +
    `${d.interval.medianMs} ms (p95 ${d.interval.p95Ms}), the game's own work median ${d.work.medianMs} ms ` +
    `(p95 ${d.work.p95Ms}) over the last ${d.interval.frames} frames`);
  writeFileSync(join(repo, 'build-web/phone-measure.json'), JSON.stringify(measure, null, 2) + '\n');
});

test('the captain\'s name typed on the phone\'s keyboard', async (t) => {
  const session = await setUp(t);
  session.context = await launch(session.profile);
  const game = await open(session.context, session.url);
  const keyboard = game.page.keyboard;
  const typing = () => game.page.evaluate(() => document.activeElement?.id === 'text-input');
  const name = (expected) => game.until(`the name ${expected} kept`,
    async () => (await game.probe('pref:DriverName')) === expected, 10_000);
  // A fresh start offers the day's gift over the menu; then the settings page holds the name.
  await game.scene('MenuScene');
  await game.until('the day\'s gift', () => game.probe('top:ClaimButton'));
  await game.tap('ClaimButton');
  await game.until('the menu', () => game.probe('top:SettingsButton'));
  await game.tap('SettingsButton');
  await game.until('the settings page', () => game.probe('top:EditName'));
  await game.play(1); // the page comes in

  // The edit button clears the name and asks for text: the page's input takes the focus (a
  // phone's keyboard opens), typing and erasing there edit the name, Enter finishes it and the
  // input lets go of the focus (the keyboard closes).
  await game.tap('EditName');
  await game.until('the text input focused after the tap', typing, 10_000);
  await keyboard.type('Jo Annx');
  await keyboard.press('Backspace');
  await keyboard.press('Enter');
  await name('Jo Ann');
  await game.until('the text input let go', async () => !(await typing()), 10_000);

  // A tap on the field edits the name as it is: with the input still empty, Backspace takes
  // off the name's own characters.
  await game.tap('NameBox');
  await game.until('the text input focused again', typing, 10_000);
  for (let i = 0; i < 3; i++) await keyboard.press('Backspace');
  await keyboard.type('Bo');
  await keyboard.press('Enter');
  await name('Jo Bo');
});
