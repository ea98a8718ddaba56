// The web build played in Debian's Chromium as a landscape touch phone:
// boot, the day's sign-in claimed by a tap, a battle started by a tap, the
// stick steering the ship, home again; a reload keeps the progress; an
// upright phone and a hidden page stop the game clock. No page errors.
//   node play.test.mjs SITE_DIR [--shots DIR]
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve } from './serve.mjs';
import { launchPhone, Game } from './phone.mjs';

const args = process.argv.slice(2);
const site = path.resolve(args.find((a) => !a.startsWith('--')) || 'site');
const shotsAt = args.indexOf('--shots');
const shots = shotsAt >= 0 ? path.resolve(args[shotsAt + 1]) : '';
if (shots) mkdirSync(shots, { recursive: true });

test('a phone player goes round the game in the browser', { timeout: 240000 }, async (t) => {
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const { browser, page, problems, cdp } = await launchPhone({ width: 960, height: 480, scale: 3 });
  t.after(async () => { await browser.close(); server.close(); });
  const game = new Game(page, cdp);

  await page.goto(url);
  await game.waitForScene('GameStart', 40000);
  await t.test('the canvas draws at most twice the CSS pixels', async () => {
    const [w, h] = (await game.ask('size')).split(' ').map(Number);
    assert.equal(w, 960 * 2);
    assert.equal(h, 480 * 2);
  });

  await t.test('a tap on OK claims the first day of the sign-in', async () => {
    await game.waitFor('SignInCanvas/SignInPanel/Panel/Buttons/OKButton');
    if (shots) await page.screenshot({ path: path.join(shots, 'web-signin.png') });
    await game.tap('SignInCanvas/SignInPanel/Panel/Buttons/OKButton');
    await game.waitUntil(async () => (await game.ask('field Menu/Canvas/GoldBox/Number Text.text')) === '100', 10000,
                         'the gold label shows the day\'s 100');
    const save = await game.ask('data SaveData.xml');
    assert.match(save, /<GoldCount>100<\/GoldCount>/);
    assert.match(save, /<SignInNumber>1<\/SignInNumber>/);
    await game.waitUntil(async () => (await game.ask('field SignInCanvas/SignInPanel SceneObject.active')) === 'false',
                         5000, 'the sign-in panel closes');
    if (shots) await page.screenshot({ path: path.join(shots, 'web-menu.png') });
  });

  await t.test('the first tap lets the sound play', async () => {
    const audio = await page.evaluate(() => ({
      unlocked: Boolean(window.broadsidePage && window.broadsidePage.unlocked),
      states: Object.values(AL.contexts || {}).filter(Boolean).map((c) => c.audioCtx.state),
    }));
    assert.ok(audio.unlocked, 'the tap counted as the player\'s gesture');
    assert.ok(audio.states.length > 0 && audio.states.every((s) => s === 'running'), JSON.stringify(audio));
  });

  await t.test('the back button in the harbour asks instead of leaving the page', async () => {
    const before = page.url();
    await game.back();
    await game.waitUntil(async () => (await game.ask('field Menu/Canvas/QuitDialog SceneObject.active')) === 'true',
                         5000, 'the quit question shows');
    assert.equal(page.url(), before);
    await game.tap('Menu/Canvas/QuitDialog/Card/Buttons/StayButton');
    await game.waitUntil(async () => (await game.ask('field Menu/Canvas/QuitDialog SceneObject.active')) === 'false',
                         5000, 'the question closes');
  });

  await t.test('a watched video pays its gold as on the desktop', async () => {
    await game.tap('Menu/Canvas/ADButtonEnter');
    await game.waitFor('Menu/Canvas/ADTips/Panel/WatchButton');
    await game.tap('Menu/Canvas/ADTips/Panel/WatchButton');
    await game.waitUntil(async () => (await game.ask('ad')).startsWith('video'), 10000, 'the video shows');
    if (shots) await page.screenshot({ path: path.join(shots, 'web-video.png') });
    await game.waitUntil(async () => Number((await game.ask('ad')).split(' ')[1]) === 0, 15000, 'the video runs out');
    const [, , x, y] = (await game.ask('ad')).split(' ').map(Number);
    const ratio = await page.evaluate(() => document.getElementById('canvas').width / innerWidth);
    await page.touchscreen.tap(x / ratio, y / ratio);
    await game.waitUntil(async () => (await game.ask('ad')) === 'none', 5000, 'the video closes');
    await game.waitUntil(async () => (await game.ask('field Menu/Canvas/GoldBox/Number Text.text')) === '200', 10000,
                         'the gold label shows the video\'s 100 more');
    await game.waitUntil(async () => /<GoldCount>200<\/GoldCount>/.test(await game.ask('data SaveData.xml')), 5000,
                         'the save holds the video\'s gold');
    await game.waitUntil(async () => (await game.ask('field Menu/Canvas/ADTips SceneObject.active')) === 'false', 5000,
                         'the video panel has shown its gold and closed');
  });

  await t.test('a tap on the start button sails to battle and the stick steers', async () => {
    await game.tap('Menu/Canvas/StartButton');
    await game.waitForScene('GameLevel_00', 60000);
    await game.waitUntil(async () => (await game.ask('tagged Player')) !== '', 10000, 'the player ship is afloat');
    const frames = Number(await game.ask('frames'));
    await page.waitForTimeout(500);
    assert.ok(Number(await game.ask('frames')) > frames + 5, 'frames advance');
    const right = await game.steer('GameUICanvas/PlayingUI/JoyStick/Background', 140, 0, 1500);
    assert.ok(right.x > 3 && right.x > Math.abs(right.z), `stick right sails right: ${JSON.stringify(right)}`);
    const left = await game.steer('GameUICanvas/PlayingUI/JoyStick/Background', -140, 0, 1500);
    assert.ok(left.x < -3 && -left.x > Math.abs(left.z), `stick left sails left: ${JSON.stringify(left)}`);
    const up = await game.steer('GameUICanvas/PlayingUI/JoyStick/Background', 0, -140, 1500);
    const down = await game.steer('GameUICanvas/PlayingUI/JoyStick/Background', 0, 140, 1500);
    assert.ok(Math.abs(up.z) > Math.abs(up.x) && Math.abs(down.z) > Math.abs(down.x), 'up and down sail along the view');
    assert.ok(up.z * down.z < 0, `up and down sail opposite ways: ${JSON.stringify({ up, down })}`);
    if (shots) await page.screenshot({ path: path.join(shots, 'web-battle.png') });
  });

  await t.test('a lost GL context comes back with the battle still on', async () => {
    await page.evaluate(() => {
      const lose = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
      lose.loseContext();
      setTimeout(() => lose.restoreContext(), 400);
    });
    await game.waitUntil(async () => (await game.ask('log the GL context is back')) === '1', 10000,
                         'the context is rebuilt');
    assert.equal(await game.ask('scene'), 'GameLevel_00');
    const time = Number(await game.ask('time'));
    await page.waitForTimeout(500);
    assert.ok(Number(await game.ask('time')) > time, 'the battle goes on');
    const picture = await page.screenshot();
    assert.ok(picture.length > 20000, 'the battle is drawn again');
    if (shots) await page.screenshot({ path: path.join(shots, 'web-restored.png') });
  });

  await t.test('an upright phone shows the turn screen and stops the clock', async () => {
    await page.setViewportSize({ width: 480, height: 960 });
    await game.waitUntil(async () => (await game.ask('paused')) === '1', 5000, 'the game pauses upright');
    const before = Number(await game.ask('time'));
    await page.waitForTimeout(700);
    assert.equal(Number(await game.ask('time')), before);
    assert.ok(await page.isVisible('#turn'), 'the turn-your-phone screen shows');
    if (shots) await page.screenshot({ path: path.join(shots, 'web-portrait.png') });
    await page.setViewportSize({ width: 960, height: 480 });
    await game.waitUntil(async () => (await game.ask('paused')) === '0', 5000, 'the page lets the game run sideways');
    assert.ok(!(await page.isVisible('#turn')));
    await game.resumeFromPause();
  });

  await t.test('a hidden page stops the clock until it shows again', async () => {
    await game.setHidden(true);
    await game.waitUntil(async () => (await game.ask('paused')) === '1', 5000, 'the game pauses hidden');
    const before = Number(await game.ask('time'));
    await page.waitForTimeout(700);
    assert.equal(Number(await game.ask('time')), before);
    await game.setHidden(false);
    await game.resumeFromPause();
    await game.waitUntil(async () => Number(await game.ask('time')) > before, 5000, 'the clock runs again');
  });

  await t.test('the back button opens the way home', async () => {
    await game.back();
    await game.waitFor('GameUICanvas/PausePanel/Card/Buttons/HomeButton', 5000);
    await game.tap('GameUICanvas/PausePanel/Card/Buttons/HomeButton');
    await game.waitFor('GameUICanvas/PausePanel/Confirm/Buttons/YesButton', 5000);
    await game.tap('GameUICanvas/PausePanel/Confirm/Buttons/YesButton');
    await game.waitForScene('GameStart', 30000);
  });

  await t.test('a reload keeps the gold, the ships and the claimed day', async () => {
    await page.reload();
    await game.waitForScene('GameStart', 40000);
    await game.waitUntil(async () => (await game.ask('field Menu/Canvas/GoldBox/Number Text.text')) === '200', 10000,
                         'the gold is still 200');
    await page.waitForTimeout(1500);
    assert.equal(await game.ask('field SignInCanvas/SignInPanel SceneObject.active'), 'false',
                 'the day already claimed is not offered again');
    const save = await game.ask('data SaveData.xml');
    assert.match(save, /<SignInNumber>1<\/SignInNumber>/);
    assert.match(save, /<ID1000>1<\/ID1000>/);
    assert.match(await game.ask('data prefs.xml'), /ShopShip\/ShipModel_00/);
  });

  await t.test('a storage that refuses a change says so on screen and catches up later', async () => {
    await page.evaluate(() => {
      window.workingSync = IDBFS.syncfs;
      IDBFS.syncfs = (mount, populate, done) => done(new Error('QuotaExceededError: the quota has been exceeded'));
    });
    await game.tap('Menu/Canvas/ButtonGridUp/OptionButton');
    await game.waitFor('Menu/Canvas/OptionPanel/Panel/Music/OnButton');
    await game.tap('Menu/Canvas/OptionPanel/Panel/Music/OnButton');
    await game.waitUntil(async () => (await game.ask('storage-failures')) !== '0', 5000, 'the failed copy is counted');
    assert.equal(await game.ask('log writing to the browser storage failed'), '1');
    await page.waitForSelector('#note.shown', { timeout: 3000 });
    assert.match(await page.textContent('#note'), /could not be saved/);
    if (shots) await page.screenshot({ path: path.join(shots, 'web-storage-note.png') });
    await page.evaluate(() => { IDBFS.syncfs = window.workingSync; });
    await game.waitUntil(() => page.evaluate(() => !window.broadsideStorage.dirty && !window.broadsideStorage.busy),
                         10000, 'the change reaches the storage once it works again');
    await page.reload();
    await game.waitForScene('GameStart', 40000);
    assert.match(await game.ask('data SaveData.xml'), /<MusicOnOff>1<\/MusicOnOff>/);
  });

  assert.deepEqual(problems, [], 'no page errors');
});

test('a browser without WebGL 2 is told so plainly', { timeout: 60000 }, async (t) => {
  const server = await serve(site);
  const { browser, page, problems } = await launchPhone({ extraArgs: ['--disable-webgl'] });
  t.after(async () => { await browser.close(); server.close(); });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForSelector('#problem', { state: 'visible', timeout: 10000 });
  assert.match(await page.textContent('#problem'), /WebGL 2/);
  assert.equal(await page.evaluate(() => typeof window.Module), 'undefined', 'the game is not even downloaded');
  assert.deepEqual(problems, []);
});
