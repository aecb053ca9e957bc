// The browser build played as a phone would: headless Chromium at 360x640 (1.5x) with touch.
// A first visit goes from the tap-to-start through the title to its first match, serves with a
// swipe, hears the game's sound, pauses when the tab is hidden and asks to leave on the back
// gesture; then it leaves the game, plays again (the page loads anew), and the career goes on
// from the menu hub into a match.
// Buttons are found by name through the page (Module.netkickButtonAt), never by their place on
// the screen. The long form adds a match the bot wins, a reload, and its coins still saved.
// Run by tests/web/run (after scripts/web).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { serve } from './serve.mjs';

const modules = process.env.NETKICK_WEB_NODE_MODULES;
const site = process.env.NETKICK_WEB_SITE;
const shots = process.env.NETKICK_WEB_SHOTS;
const { chromium } = createRequire(join(modules, 'noop.js'))('playwright-core');

const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true };
// Chromium must not reach out (the network is closed) and draws WebGL on the CPU.
const ARGS = ['--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--mute-audio'];
if (process.getuid?.() === 0) ARGS.push('--no-sandbox');

let server, browser, base;

before(async () => {
  server = await serve(site, 0);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM, args: ARGS });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A page with its console kept, so that failures can say what the game printed.
async function openPhone() {
  const context = await browser.newContext(PHONE);
  // The game's sound: the loudest sample it has handed the speakers (SDL fills a script
  // processor's buffer; this listener runs after SDL's own, as it is added once SDL's is set).
  await context.addInitScript(() => {
    window.netkickTestPeak = 0;
    const create = AudioContext.prototype.createScriptProcessor;
    AudioContext.prototype.createScriptProcessor = function (...args) {
      const node = create.apply(this, args);
      queueMicrotask(() => node.addEventListener('audioprocess', (e) => {
        const d = e.outputBuffer.getChannelData(0);
        for (let i = 0; i < d.length; i++) window.netkickTestPeak = Math.max(window.netkickTestPeak, Math.abs(d[i]));
      }));
      return node;
    };
  });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  const tail = () => lines.slice(-25).join('\n');
  return { context, page, cdp, lines, tail };
}

// Polls `probe` until it gives a truthy value; fails with `what` and the game's last lines.
async function until(phone, what, seconds, probe, act) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) {
      const frames = await phone.page.evaluate(() => Module._netkick_web_frames()).catch(() => 'unknown');
      assert.fail(`${what} did not happen within ${seconds} s (${frames} frames drawn). The game's last lines:\n${phone.tail()}`);
    }
    if (act) await act();
    await phone.page.waitForTimeout(250);
  }
}

async function startGame(phone, query) {
  await phone.page.goto(base + query);
  await tapToPlay(phone);
}

// The page's cover, once the game has downloaded: its tap starts the game.
async function tapToPlay(phone) {
  const { page } = phone;
  await until(phone, 'the "Tap to play" cover', 60, () =>
    page.evaluate(() => document.getElementById('status')?.textContent === 'Tap to play'));
  await page.touchscreen.tap(180, 320);
  // The frame marker: the browser is calling the game's frames.
  await until(phone, 'thirty frames', 60, () => page.evaluate(() => Module._netkick_web_frames() >= 30));
}

async function touch(phone, type, x, y) {
  await phone.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
}
async function tap(phone, x, y) {
  await touch(phone, 'touchStart', x, y);
  await phone.page.waitForTimeout(100);
  await touch(phone, 'touchEnd');
}
async function swipe(phone, x0, y0, x1, y1, ms) {
  await touch(phone, 'touchStart', x0, y0);
  for (let i = 1; i <= 6; i++) {
    await phone.page.waitForTimeout(ms / 6);
    await touch(phone, 'touchMove', x0 + ((x1 - x0) * i) / 6, y0 + ((y1 - y0) * i) / 6);
  }
  await touch(phone, 'touchEnd');
}

// The share of the screenshot's pixels in a region that pass `match`, read back in the page.
async function share(page, png, region, match) {
  return page.evaluate(
    async ({ b64, region, match }) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const [x0, y0, x1, y1] = region.map((v, i) => Math.round(v * (i % 2 ? img.height : img.width)));
      const d = g.getImageData(x0, y0, x1 - x0, y1 - y0).data;
      const test = new Function('r', 'g', 'b', 'return ' + match);
      let hits = 0;
      for (let i = 0; i < d.length; i += 4) if (test(d[i], d[i + 1], d[i + 2])) hits++;
      return hits / (d.length / 4);
    },
    { b64: png.toString('base64'), region, match },
  );
}

const SAND = 'r > 170 && g > 140 && b > 80 && r > g && g > b && r - b > 40';
const ORANGE_SKY = 'r > 200 && g > 90 && g < 200 && b < 150';

const scene = (page) => page.evaluate(() => Module.netkickScene());
const buttonAt = (page, name) => page.evaluate((n) => Module.netkickButtonAt(n), name);

// Taps the named button wherever it is on the screen, again while `done` is not yet true (a
// tap may land while the screen is still sliding in).
async function press(phone, name, what, seconds, done) {
  await until(phone, what, seconds, done, async () => {
    const at = await buttonAt(phone.page, name);
    if (at) await tap(phone, at.x, at.y);
    await phone.page.waitForTimeout(1500);
  });
}

const sandShare = async (page, path) => share(page, await page.screenshot(path ? { path } : {}), [0, 0.4, 1, 1], SAND);

// From the versus screen's Play button until the court is in view (its sand fills the lower
// screen; the versus screen stays up a while as the court loads behind it).
async function playFromVersus(phone) {
  const { page } = phone;
  await until(phone, "the versus screen's Play button", 60, () => buttonAt(page, 'PlayButton'));
  await press(phone, 'PlayButton', 'the court in view', 90, async () =>
    !(await buttonAt(page, 'PlayButton')) && (await sandShare(page)) > 0.35);
}

test('a phone plays a first visit to a served ball, leaves, plays again and goes on from the menu hub', { timeout: 360000 }, async () => {
  const phone = await openPhone();
  const { page } = phone;
  try {
    await startGame(phone, '?verbose');
    assert.equal(await scene(page), 'Loader', 'the title comes first');
    // A first visit goes from the title straight into its first match.
    await until(phone, "the title's Start button", 60, () => buttonAt(page, 'StartButton'));
    await press(phone, 'StartButton', 'the first match\'s versus screen', 60, async () => (await scene(page)) === 'NewMatchScene');
    await playFromVersus(phone);
    // A serve is a swipe up from the lower part of the screen; tried until the user's character
    // strikes the ball (the first swipes may come before the serve is offered).
    const c = await page.evaluate(() => Module.canvas.getBoundingClientRect().toJSON());
    const x = c.left + 0.5 * c.width;
    phone.lines.length = 0;
    await until(phone, 'a served ball', 90, () => phone.lines.some((l) => l.includes('Camera: OnPlayerHitBall')),
      async () => { await swipe(phone, x, c.top + 0.78 * c.height, x, c.top + 0.47 * c.height, 300); await page.waitForTimeout(2500); });
    const sand = await sandShare(page, join(shots, 'court.png'));
    assert.ok(sand > 0.35, `the court's sand covers ${(sand * 100).toFixed(0)}% of the lower screen (see ${shots}/court.png)`);
    // The tap that started the game let its sound start: the WAVE sounds reach the speakers.
    const sound = await page.evaluate(() => ({ state: Module.SDL2?.audioContext?.state, peak: window.netkickTestPeak }));
    assert.equal(sound.state, 'running', 'the sound is running after the tap');
    assert.ok(sound.peak > 0.01, `the game's sound reached the speakers (loudest sample ${sound.peak})`);

    // A hidden tab pauses the match (the pause panel and its Resume button); Resume goes on.
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'visible' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await until(phone, 'the pause panel after the tab was hidden', 20, () => buttonAt(page, 'Resume'));
    await press(phone, 'Resume', 'the court again after Resume', 20, async () =>
      !(await buttonAt(page, 'Resume')) && (await sandShare(page)) > 0.35);
    // The browser's back gesture is the phone's back key: it asks whether to leave the match;
    // Cancel stays, on the pause panel, and Resume plays on.
    await page.evaluate(() => history.back());
    await until(phone, 'the leave-the-match question after the back gesture', 20, () => buttonAt(page, 'Cancel'));
    await press(phone, 'Cancel', 'the pause panel after Cancel', 20, async () =>
      !(await buttonAt(page, 'Cancel')) && (await buttonAt(page, 'Resume')));
    await press(phone, 'Resume', 'the court again after the second Resume', 20, async () =>
      !(await buttonAt(page, 'Resume')) && (await sandShare(page)) > 0.35);
    assert.ok(!phone.lines.some((l) => l.startsWith('page error')), phone.tail());

    // Leaving the game (back, then Confirm) ends it; the page offers to play again, and its tap
    // loads the page anew. The first visit is saved: the title now leads to the menu hub, and
    // from its Play button into a match.
    assert.equal(await page.evaluate(() => Module.netkickSavedInt('Loaded', -1)), 1, 'the first visit is saved');
    await page.evaluate(() => history.back());
    await until(phone, 'the leave-the-match question', 20, () => buttonAt(page, 'Cancel'));
    await press(phone, 'Confirm', 'the offer to play again', 20, () =>
      page.evaluate(() => document.getElementById('status')?.textContent === 'Tap to play again'));
    phone.lines.length = 0;
    await page.touchscreen.tap(180, 320);
    await until(phone, 'the page loaded anew', 30, () => page.evaluate(() => !window.Module?.netkickStarted).catch(() => false));
    await tapToPlay(phone);
    assert.equal(await page.evaluate(() => Module.netkickSavedInt('Loaded', -1)), 1, 'the save is still there after the reload');
    await until(phone, "the title's Start button after the reload", 60, () => buttonAt(page, 'StartButton'));
    await press(phone, 'StartButton', 'the menu hub', 60, async () =>
      (await scene(page)) === 'Menu' && (await buttonAt(page, 'ToursButton')));
    await page.waitForTimeout(1500);
    await page.screenshot({ path: join(shots, 'menu-after-reload.png') });
    await press(phone, 'PlayButton', "the next match's versus screen", 60, async () => (await scene(page)) === 'NewMatchScene');
    await playFromVersus(phone);
    assert.ok(!phone.lines.some((l) => l.startsWith('page error')), phone.tail());
  } finally {
    await phone.context.close();
  }
});

test('coins won in a match are still saved after the page is reloaded', { timeout: 1080000 }, async () => {
  const phone = await openPhone();
  const { page } = phone;
  try {
    // The bot plays three matches, so that one it loses (its pace follows the frame rate, and a
    // loaded machine draws few) still leaves wins to pay; then the game ends and the page offers
    // to play again. A few minutes of play.
    await startGame(phone, '?autoplay&matches=3&seed=4');
    await until(phone, 'the bot finishing its three matches', 900, () =>
      page.evaluate(() => document.getElementById('status')?.textContent === 'Tap to play again'));
    const results = phone.lines.filter((l) => /^match \d+: .* (won|lost), coins \d+/.test(l));
    assert.equal(results.length, 3, `the bot's matches:\n${phone.tail()}`);
    assert.ok(results.some((l) => / won, coins /.test(l)), `the bot won none of its matches:\n${results.join('\n')}`);
    const coins = Number(results.at(-1).match(/coins (\d+)/)[1]);
    assert.ok(coins > 0, results.at(-1));
    assert.equal(await page.evaluate(() => Module.netkickSavedInt('current_coins', -1)), coins, 'the coins reached the save');
    // The last frame's save started the copy to the browser storage; it ends on its own.
    await until(phone, 'the save reaching the browser storage', 20, () => page.evaluate(() => !Module.netkickSyncBusy()));

    phone.lines.length = 0;
    await startGame(phone, '');
    const saved = await page.evaluate(() => Module.netkickSavedInt('current_coins', -1));
    assert.equal(saved, coins, `after the reload the save holds ${saved} coins, not the ${coins} won`);
    await page.screenshot({ path: join(shots, 'after-reload.png') });
  } finally {
    await phone.context.close();
  }
});
