// How the web build starts and runs in Chromium: time from navigation to
// the first frame and to the menu, at local speed and over a throttled
// phone connection; WebAssembly memory at the menu and in battle; the
// game's own time per battle frame. Run by hand:
//   node bench/web/load.mjs [SITE_DIR] [--runs N]
import path from 'node:path';
import { serve } from '../../tests/browser/serve.mjs';
import { launchPhone, Game } from '../../tests/browser/phone.mjs';

const args = process.argv.slice(2);
const site = path.resolve(args.find((a) => !a.startsWith('--')) || 'build-web/site');
const runsAt = args.indexOf('--runs');
const runs = runsAt >= 0 ? Number(args[runsAt + 1]) : 3;

const networks = [
  { name: 'local', conditions: null },
  { name: '20 Mbit/s, 40 ms', conditions: { offline: false, latency: 40, downloadThroughput: 20e6 / 8,
                                            uploadThroughput: 20e6 / 8 } },
];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;

for (const network of networks) {
  const firstFrame = [];
  const menu = [];
  for (let run = 0; run < runs; ++run) {
    const { browser, page, cdp } = await launchPhone({ width: 960, height: 480, scale: 2 });
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    if (network.conditions) await cdp.send('Network.emulateNetworkConditions', network.conditions);
    const game = new Game(page, cdp);
    await page.goto(url);
    await game.waitForScene('GameStart', 120000);
    const times = await page.evaluate(() => ({ started: window.broadsideStartedAt, now: performance.now() }));
    firstFrame.push(times.started);
    menu.push(times.now);
    await browser.close();
  }
  console.log(`${network.name}: first frame ${(median(firstFrame) / 1000).toFixed(2)} s, ` +
              `menu ${(median(menu) / 1000).toFixed(2)} s (median of ${runs})`);
}

{
  const { browser, page, cdp } = await launchPhone({ width: 960, height: 480, scale: 2 });
  const game = new Game(page, cdp);
  await page.goto(url);
  await game.waitForScene('GameStart', 60000);
  await page.waitForTimeout(1500);
  const menuHeap = Number(await game.ask('heap'));
  const menuUsed = Number(await game.ask('heap-used'));
  await game.tap('SignInCanvas/SignInPanel/Panel/Buttons/OKButton').catch(() => {});
  await page.waitForTimeout(1500);
  await game.tap('Menu/Canvas/StartButton');
  await game.waitForScene('GameLevel_00', 60000);
  await page.waitForTimeout(15000);
  const battleHeap = Number(await game.ask('heap'));
  const battleUsed = Number(await game.ask('heap-used'));
  const frameMs = Number(await game.ask('frame-ms'));
  const frames0 = Number(await game.ask('frames'));
  const t0 = Date.now();
  await page.waitForTimeout(3000);
  const fps = (Number(await game.ask('frames')) - frames0) / ((Date.now() - t0) / 1000);
  const mb = (b) => (b / 1048576).toFixed(1);
  console.log(`wasm memory: menu ${mb(menuHeap)} MB (heap in use ${mb(menuUsed)} MB), ` +
              `battle ${mb(battleHeap)} MB (heap in use ${mb(battleUsed)} MB)`);
  console.log(`battle frame: ${frameMs.toFixed(2)} ms of game time per frame, ${fps.toFixed(1)} frames/s ` +
              '(software WebGL here: the frame rate says nothing of a phone GPU)');
  await browser.close();
}
server.close();
