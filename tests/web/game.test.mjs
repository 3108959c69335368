// The game in a real browser: headless Chromium on a phone-sized touch screen
// plays the served page (build-web/site) as a player would, one profile for
// the whole file so that saved progress carries from test to test:
//   1. by touch: start, drag the Blaster from the bar onto a slot (with a
//      stray second finger on the screen), hold it and sell it through the
//      item menu; a hidden page pauses and resumes;
//   2. the bot (?autoplay=1&levels=1&seed=1) wins level 1 and reports it;
//   3. a reload finds the progress the win saved; a corrupt save gives
//      defaults and one log line.
// Screenshots land in the test output folder (browser.mjs).
import assert from 'node:assert/strict';
import { rm } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  Finger, component, loadGame, locate, newProfile, openBrowser, outputDir, phone, servePage, stateDump, waitFrames,
  waitForState,
} from './browser.mjs';

let server;
let profile;

before(async () => {
  server = await servePage();
  profile = await newProfile();
});

after(async () => {
  server.stop();
  await rm(profile, { recursive: true, force: true });
});

// Opens the profile on a phone, runs `body`, and closes the browser whatever happens.
async function onPhone(device, body) {
  const browser = await openBrowser(profile, device);
  try {
    await body(browser);
  } catch (error) {
    await browser.page.screenshot({ path: join(outputDir, 'failure.png') }).catch(() => {});
    error.message += `\nconsole:\n${browser.lines.slice(-40).join('\n')}`;
    throw error;
  } finally {
    await browser.context.close();
  }
}

const player = (dump) => component(dump, 'Player', 'Player');
const gameState = (dump) => component(dump, 'GameManager', 'GameManager').gameState;

test('by touch: start, drag the Blaster onto a slot, hold it and sell it; a hidden page pauses', async () => {
  await onPhone(phone, async ({ page, lines }) => {
    await loadGame(page, server.url, '?seed=1');
    const finger = await Finger.on(page);
    assert.ok(lines.includes('no saved progress in this browser yet: starting from defaults'), lines.join('\n'));

    await finger.tap(await locate(page, 'ui', 'start_btn'));
    await waitForState(page, 'the level to be ready', (d) => gameState(d) === 'Ready');
    const before = player(await stateDump(page)).energyUsed;

    // The vehicle rides on while the finger moves: the slot is looked up at every step.
    const slot = () => locate(page, 'world', 'Player/slots/slot');
    const bar = await locate(page, 'ui', 'item_Blaster');
    await finger.down(bar);
    await waitFrames(page, 2);
    for (let step = 1; step <= 4; ++step) {
      const to = await slot();
      const at = { x: bar.x + ((to.x - bar.x) * step) / 4, y: bar.y + ((to.y - bar.y) * step) / 4 };
      // A second finger lands mid-drag far from both: the pointer must not follow it.
      await finger.move(at, step >= 2 ? [{ x: 20, y: 20 }] : []);
      await waitFrames(page, 1);
    }
    await finger.move(await slot());
    await waitFrames(page, 1);
    await finger.move(await slot());
    await waitFrames(page, 1);
    await finger.up();
    const installed = await waitForState(page, 'the Blaster on the first slot', (d) =>
      player(d).installedItems[0] === 'Player/weapons/Blaster' ? d : null);
    assert.ok(player(installed).energyUsed > before, `energy used ${player(installed).energyUsed}, was ${before}`);
    await page.screenshot({ path: join(outputDir, 'installed.png') });

    await finger.down(await slot());
    const sell = await locate(page, 'ui', 'sell_btn');
    await finger.move(sell);
    await waitFrames(page, 2);
    await finger.up();
    const sold = await waitForState(page, 'the Blaster sold', (d) => (player(d).installedItems[0] === null ? d : null));
    assert.equal(player(sold).energyUsed, before);
    assert.equal(sold.entities['Player/weapons/Blaster'], undefined);

    // Hidden: time stands still and the sound is suspended; shown again: both come back.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const scale = (await stateDump(page)).timeScale;
    await setHidden(true);
    const hidden = await stateDump(page);
    assert.equal(hidden.timeScale, 0);
    await page.waitForTimeout(500);
    assert.equal((await stateDump(page)).time, hidden.time, 'game time moved while hidden');
    await setHidden(false);
    assert.equal((await stateDump(page)).timeScale, scale);
    await page.screenshot({ path: join(outputDir, 'sold.png') });
  });
});

// Software WebGL draws three times the pixels of a phone at density 3 about
// ten times slower; the bot's level (40 s of game time, run in real time)
// plays on the same phone at density 1 so that the run stays short.
test('the bot wins level 1 in the browser and reports it', async () => {
  await onPhone({ ...phone, deviceScaleFactor: 1 }, async ({ page, lines }) => {
    await loadGame(page, server.url, '?autoplay=1&levels=1&seed=1');
    const report = await waitForState(page, 'the bot to report level 1', () =>
      lines.find((line) => line.startsWith('autoplay: level 1 ')), 600_000);
    assert.match(report, /^autoplay: level 1 won in /);
    await page.evaluate(() => window.trackguard.savesSettled());
    await page.screenshot({ path: join(outputDir, 'bot-won.png') });
  });
});

test('a reload keeps the progress; a corrupt save gives defaults and one log line', async () => {
  await onPhone(phone, async ({ page, lines }) => {
    await loadGame(page, server.url, '?seed=1');
    const kept = await stateDump(page);
    assert.equal(kept.store.level, 2, JSON.stringify(kept.store));
    assert.ok(kept.store.coins > 0, JSON.stringify(kept.store));
    assert.ok(!lines.some((line) => line.includes('saved progress')), lines.join('\n'));

    // A save cut short (a crash mid-write outside the atomic path, a bad disk).
    await page.evaluate(() => new Promise((resolve) => {
      window.Module.FS.writeFile('/save/prefs.json', '{"level": 2, "coins": ');
      window.Module.FS.syncfs(false, resolve);
    }));
    lines.length = 0;
    await loadGame(page, server.url, '?seed=1');
    const fresh = await stateDump(page);
    assert.deepEqual(fresh.store, {});
    const complaints = lines.filter((line) => line.includes('prefs.json'));
    assert.equal(complaints.length, 1, lines.join('\n'));
  });
});
