// Debian's Chromium as a touch phone, driven by playwright-core, and a small
// handle on the game inside it: questions through the page's probe, taps
// and stick drags at the points the game reports.
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const modules = process.env.BROADSIDE_NODE_MODULES || path.resolve(here, '../../build-web/node/node_modules');
const require = createRequire(path.join(modules, 'x.js'));
const { chromium } = require('playwright-core');

export function findChromium() {
  if (process.env.BROADSIDE_CHROMIUM) return process.env.BROADSIDE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* not this one */ }
  }
  throw new Error('no chromium on PATH; set BROADSIDE_CHROMIUM');
}

export async function launchPhone({ width = 960, height = 480, scale = 2, extraArgs = [] } = {}) {
  const browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--enable-unsafe-swiftshader', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync', ...extraArgs],
  });
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale,
                                             hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
    if (process.env.BROADSIDE_BROWSER_LOG) console.log(`[page] ${m.text()}`);
  });
  const cdp = await context.newCDPSession(page);
  return { browser, context, page, problems, cdp };
}

export class Game {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }

  ask(query) {
    return this.page.evaluate((q) => {
      if (!document.body.classList.contains('playing')) return '';
      return Module.ccall('broadside_probe', 'string', ['string'], [q]);
    }, query);
  }

  async waitUntil(check, timeout, what) {
    const end = Date.now() + timeout;
    for (;;) {
      if (await check()) return;
      if (Date.now() > end) throw new Error(`timed out waiting until ${what}`);
      await this.page.waitForTimeout(100);
    }
  }

  waitForScene(name, timeout = 20000) {
    return this.waitUntil(async () => (await this.ask('scene')) === name, timeout, `the scene is ${name}`);
  }

  waitFor(objectPath, timeout = 10000) {
    return this.waitUntil(async () => (await this.ask(`point ${objectPath}`)) !== '', timeout, `${objectPath} shows`);
  }

  // Where an object sits, in the page's CSS pixels.
  async pointOf(objectPath) {
    const answer = await this.ask(`point ${objectPath}`);
    if (!answer) throw new Error(`${objectPath} is not on the screen`);
    const [x, y] = answer.split(' ').map(Number);
    const ratio = await this.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return c.width / c.getBoundingClientRect().width;
    });
    return { x: x / ratio, y: y / ratio };
  }

  async tap(objectPath) {
    const p = await this.pointOf(objectPath);
    await this.page.touchscreen.tap(p.x, p.y);
  }

  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: i + 1 })),
    });
  }

  async shipPosition() {
    const [x, y, z] = (await this.ask('tagged Player')).split(' ').map(Number);
    return { x, y, z };
  }

  // Holds the stick pushed by (dx, dy) CSS pixels for `ms`; how far the
  // player's ship moved meanwhile.
  async steer(objectPath, dx, dy, ms) {
    const p = await this.pointOf(objectPath);
    await this.touch('touchStart', [p]);
    for (let i = 1; i <= 6; ++i) {
      await this.touch('touchMove', [{ x: p.x + (dx * i) / 6, y: p.y + (dy * i) / 6 }]);
      await this.page.waitForTimeout(16);
    }
    const from = await this.shipPosition();
    await this.page.waitForTimeout(ms);
    const to = await this.shipPosition();
    await this.touch('touchEnd', []);
    return { x: to.x - from.x, z: to.z - from.z };
  }

  // Back from elsewhere the battle waits behind its pause panel, its clock
  // stopped, until the player resumes.
  async resumeFromPause() {
    await this.waitFor('GameUICanvas/PausePanel/Card/Buttons/ResumeButton', 5000);
    const time = Number(await this.ask('time'));
    await this.page.waitForTimeout(400);
    if (Number(await this.ask('time')) !== time) throw new Error('the battle ran behind its pause panel');
    await this.tap('GameUICanvas/PausePanel/Card/Buttons/ResumeButton');
    await this.waitUntil(async () => Number(await this.ask('time')) > time, 5000, 'the battle resumes');
  }

  // The browser's back button, as a phone's back gesture sends it.
  async back() {
    await this.page.evaluate(() => history.back());
  }

  // What the page reports when the player switches to another app or tab.
  async setHidden(hidden) {
    await this.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }
}
